// A Gaussian blur of a small picture of values: the softening a display
// adds, and the local means that sharpening and the likeness of two
// pictures are judged against.
#ifndef ROVIVAR_PICTURES_GAUSSIAN_BLUR_H_
#define ROVIVAR_PICTURES_GAUSSIAN_BLUR_H_

#include <vector>

namespace rovivar {

// `picture`, `width` x `height`, rows top first, blurred with a standard
// deviation of `sigma` pixels. Near the edges the mean is of the pixels
// there are, so an edge is neither darkened nor lightened.
std::vector<float> GaussianBlur(const std::vector<float>& picture, int width,
                                int height, float sigma);

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_GAUSSIAN_BLUR_H_
