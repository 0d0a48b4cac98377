// Turns an 80 x 80 colour picture into brightness: as the eye sees its
// lightness, or that lightness with the contrast its colours carry where
// lightness alone would lose it (a red apple on green leaves).
#ifndef ROVIVAR_PICTURES_PICTURE_GREY_H_
#define ROVIVAR_PICTURES_PICTURE_GREY_H_

#include <array>

#include "pictures/picture_levels.h"
#include "pictures/srgb_colour.h"

namespace rovivar {

// The shrunk photo, upright, sRGB, rows top first.
using ColourPicture = std::array<Rgb, kPicturePixels>;

enum class Grey {
  // Lightness, and colour contrast added along the picture's main axis of
  // hue where lightness does not keep it.
  kContrast,
  // Relative luminance on the sRGB scale, as a grey photo shows it.
  kBrightness,
};

GreyPicture ToGrey(const ColourPicture& colour, Grey grey);

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_PICTURE_GREY_H_
