// 80 x 80 colour pictures of the project's own making whose grey is known
// to be hard: two colours of the same lightness, and a flat colour with a
// camera's noise; and the measures of what prepare makes of them. For the
// tests and the grey benchmark.
#ifndef ROVIVAR_TOOLS_COLOUR_PICTURES_H_
#define ROVIVAR_TOOLS_COLOUR_PICTURES_H_

#include <string>
#include <vector>

#include "pictures/picture_grey.h"

namespace rovivar {

// Two colours of one CIE lightness (equal relative luminance, up to the
// rounding to bytes), each as saturated as that lightness allows.
struct ColourPair {
  std::string name;
  Rgb disc, ground;
};

// Red and green, blue and yellow, magenta and cyan, orange and teal.
std::vector<ColourPair> EqualLightnessPairs();

// Whether (x, y) lies in the disc of radius kDiscRadius in the middle;
// pixels within one of its edge belong to neither region.
enum class Region { kDisc, kGround, kEdge };
constexpr int kDiscRadius = 24;
Region RegionOf(int x, int y);

// The pair's disc in the middle of its ground.
ColourPicture DiscOnGround(const ColourPair& pair);

// The mean level of a picture's pixels in `region`.
double MeanLevel(const PictureBytes& picture, Region region);

// The standard deviation of a picture's levels.
double LevelDeviation(const PictureBytes& picture);

// `colour` in every pixel, with Gaussian noise of `spread` bytes standard
// deviation in each channel, drawn from a fixed start.
ColourPicture FlatWithNoise(const Rgb& colour, double spread);

}  // namespace rovivar

#endif  // ROVIVAR_TOOLS_COLOUR_PICTURES_H_
