// The Windows Imaging Component's codec, part of the system: photos
// decoded a strip at a time and shrunk by the project's own box average,
// and the sheet encoded by WIC's own PNG encoder.
#ifndef ROVIVAR_PICTURES_PICTURE_CODEC_WIC_H_
#define ROVIVAR_PICTURES_PICTURE_CODEC_WIC_H_

#include "pictures/shrinking_codec.h"

namespace rovivar {

// Reads a photo's orientation through `files`; the Imaging Component
// opens the photo itself. Prepare fails with Fit::kAttention, which the
// Windows build lacks.
class WicPictureCodec : public ShrinkingCodec {
 public:
  explicit WicPictureCodec(FileSystem& files);
};

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_PICTURE_CODEC_WIC_H_
