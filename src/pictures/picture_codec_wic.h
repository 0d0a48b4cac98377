// The Windows Imaging Component's codec, part of the system: photos
// decoded a strip at a time and shrunk by the project's own box average,
// and the sheet encoded by WIC's own PNG encoder.
#ifndef ROVIVAR_PICTURES_PICTURE_CODEC_WIC_H_
#define ROVIVAR_PICTURES_PICTURE_CODEC_WIC_H_

#include "pictures/picture_codec.h"

namespace rovivar {

// Prepare fails with Fit::kAttention, which the Windows build lacks.
const PictureCodec& WicPictureCodec();

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_PICTURE_CODEC_WIC_H_
