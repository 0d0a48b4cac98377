// A codec made of a library's shrink of a photo to 80 x 80 in colour and
// the reduce every codec shares: what each codec a platform is.
#ifndef ROVIVAR_PICTURES_SHRINKING_CODEC_H_
#define ROVIVAR_PICTURES_SHRINKING_CODEC_H_

#include <string>

#include "pictures/picture_codec.h"
#include "pictures/picture_grey.h"

namespace rovivar {

class FileSystem;

class ShrinkingCodec : public PictureCodec {
 public:
  // Reads the photo through `files`; throws as Prepare does.
  using Shrink = ColourPicture (*)(FileSystem& files, const std::string& path,
                                   Fit fit);

  ShrinkingCodec(FileSystem& files, Shrink shrink)
      : files_(files), shrink_(shrink) {}

  PictureBytes Prepare(const std::string& path,
                       const PictureOptions& options) const override;

 private:
  FileSystem& files_;
  const Shrink shrink_;
};

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_SHRINKING_CODEC_H_
