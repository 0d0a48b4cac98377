// The half of preparing a photo that needs no picture library, the same
// for every codec: an 80 x 80 colour picture made grey, toned, sharpened
// and reduced to the album's 16 levels.
#ifndef ROVIVAR_PICTURES_PICTURE_REDUCE_H_
#define ROVIVAR_PICTURES_PICTURE_REDUCE_H_

#include "album/album.h"
#include "pictures/picture_codec.h"
#include "pictures/picture_grey.h"

namespace rovivar {

// Grey, tone, sharpening, then the levels, as `options` ask (its fit is the
// codec's).
PictureBytes ReducePicture(const ColourPicture& colour,
                           const PictureOptions& options);

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_PICTURE_REDUCE_H_
