// A codec made of a library's shrink of a photo to 80 x 80 in colour and
// the reduce every codec shares: what each codec a platform is.
#ifndef ROVIVAR_PICTURES_SHRINKING_CODEC_H_
#define ROVIVAR_PICTURES_SHRINKING_CODEC_H_

#include <string>

#include "pictures/picture_codec.h"
#include "pictures/picture_grey.h"

namespace rovivar {

class ShrinkingCodec : public PictureCodec {
 public:
  // Throws as Prepare does.
  using Shrink = ColourPicture (*)(const std::string& path, Fit fit);

  explicit ShrinkingCodec(Shrink shrink) : shrink_(shrink) {}

  PictureBytes Prepare(const std::string& path,
                       const PictureOptions& options) const override;

 private:
  const Shrink shrink_;
};

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_SHRINKING_CODEC_H_
