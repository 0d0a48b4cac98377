/*
 * Makes one grey copy and changes it in place, tone before sharpening, so that the choice of
 * levels comes last and sees both.
 */
#include "pictures/picture_reduce.h"

#include "pictures/picture_levels.h"

namespace rovivar {

PictureBytes ReducePicture(const ColourPicture& colour,
                           const PictureOptions& options) {
  GreyPicture grey = ToGrey(colour, options.grey);
  ApplyTone(options.tone, grey);
  ApplySharpen(options.sharpen, grey);
  return options.dither ? DiffusedLevels(grey) : NearestLevels(grey);
}

}  // namespace rovivar
