// A codec made of a library's shrink of a photo to 80 x 80 in colour and
// the reduce every codec shares: what each codec a platform is.
#ifndef ROVIVAR_PICTURES_SHRINKING_CODEC_H_
#define ROVIVAR_PICTURES_SHRINKING_CODEC_H_

#include <cstdint>
#include <string>

#include "pictures/picture_codec.h"
#include "pictures/picture_grey.h"

namespace rovivar {

class FileSystem;

// The factor a JPEG decoder is to shrink a `width` x `height` photo by as
// it loads, for `fit`: the largest of 8, 4 and 2 that leaves at least
// twice the picture's side, on the side the fit scales to it, for the
// resize after (as libvips' thumbnail chooses); else 1.
uint32_t LoadShrink(uint32_t width, uint32_t height, Fit fit);

class ShrinkingCodec : public PictureCodec {
 public:
  // Reads the photo through `files`; throws as Prepare does.
  using Shrink = ColourPicture (*)(FileSystem& files, const std::string& path,
                                   Fit fit);
  // Reads the photo's header through `files`; throws as Measure does.
  using MeasureHeader = PictureMeasure (*)(FileSystem& files,
                                           const std::string& path, Fit fit);

  ShrinkingCodec(FileSystem& files, Shrink shrink, MeasureHeader measure)
      : files_(files), shrink_(shrink), measure_(measure) {}

  PictureMeasure Measure(const std::string& path, Fit fit) const override;
  PictureBytes Prepare(const std::string& path,
                       const PictureOptions& options) const override;

 private:
  FileSystem& files_;
  const Shrink shrink_;
  const MeasureHeader measure_;
};

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_SHRINKING_CODEC_H_
