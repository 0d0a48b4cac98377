// Sharpening matched to the disc's scale: an unsharp mask of a little more
// than half a pixel, which gives back the edges of eyes and letters that
// shrinking a photo to 80 x 80 softens.
#ifndef ROVIVAR_PICTURES_PICTURE_SHARPEN_H_
#define ROVIVAR_PICTURES_PICTURE_SHARPEN_H_

#include "pictures/picture_levels.h"

namespace rovivar {

enum class Sharpen {
  // Each pixel's difference from its neighbourhood made larger, but for
  // differences of less than a quarter level, the grain of fur or a
  // camera's noise.
  kUnsharp,
  // The picture as it is.
  kNone,
};

void ApplySharpen(Sharpen sharpen, GreyPicture& grey);

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_PICTURE_SHARPEN_H_
