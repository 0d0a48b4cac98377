// An 80 x 80 colour picture to the album's 16 levels: the part of
// preparing a photo that needs no picture library, the same on every
// platform.
#include "prepare/picture_levels.h"
#include "prepare/picture_prep.h"

namespace rovivar {

PictureBytes ReducePicture(const ColourPicture& colour,
                           const PictureOptions& options) {
  GreyPicture grey = ToGrey(colour, options.grey);
  ApplyTone(options.tone, grey);
  return options.dither ? DiffusedLevels(grey) : NearestLevels(grey);
}

}  // namespace rovivar
