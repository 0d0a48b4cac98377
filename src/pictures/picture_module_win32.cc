// The Windows build has no pictures module: its codec is the Imaging
// Component's, part of the system.
#include "pictures/picture_codec_wic.h"
#include "pictures/picture_module.h"

namespace rovivar {

const PictureCodec& LoadedPictureCodec() { return WicPictureCodec(); }

}  // namespace rovivar
