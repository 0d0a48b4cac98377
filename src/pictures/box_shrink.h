// The project's own shrink of a photo to the 80 x 80 picture, which every
// platform's codec fits a photo with: turned upright by its orientation, each
// of the picture's pixels the exact mean of the part of the photo it covers,
// and what is transparent on white or black.
#ifndef ROVIVAR_PICTURES_BOX_SHRINK_H_
#define ROVIVAR_PICTURES_BOX_SHRINK_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pictures/picture_codec.h"
#include "pictures/picture_grey.h"

namespace rovivar {

class BoxShrink {
 public:
  // A photo stored `width` x `height` pixels, to be shown turned by
  // `orientation` (1 to 8 as Exif numbers them) and fitted by `fit`:
  // kCrop, kPad or kStretch. Throws std::invalid_argument for another fit.
  BoxShrink(int width, int height, int orientation, Fit fit);

  // Adds the stored rows `first` to `first + count - 1`: `width` pixels of
  // B, G, R and straight alpha bytes each, `stride` bytes apart.
  void AddRows(int first, int count, const uint8_t* bgra, size_t stride);

  // The picture, once every row is added. What is transparent falls on
  // white where what is opaque is dark (its mean L*, weighted by alpha,
  // below the middle), else on black: on either the opaque part stays in
  // sight.
  ColourPicture Picture() const;

  // What one pixel of the photo adds to a row or column of the picture.
  struct Tap {
    int index;  // the picture's row or column
    float weight;
  };
  using Taps = std::vector<std::vector<Tap>>;

 private:
  int width_;
  bool transposed_;  // stored rows become the picture's columns
  Taps x_taps_;      // by stored column
  Taps y_taps_;      // by stored row
  // The part of the picture the photo covers; pad leaves black around it.
  int first_column_ = 0, columns_ = 0, first_row_ = 0, rows_ = 0;
  // R, G, B weighted by alpha, and alpha, for each of the picture's pixels.
  std::vector<std::array<double, 4>> sums_;
};

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_BOX_SHRINK_H_
