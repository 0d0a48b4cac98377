// The libvips codec: photos read through libvips (JPEG, PNG, WebP, GIF,
// TIFF, HEIF/AVIF, SVG, ...), a large JPEG shrunk as it loads and other
// kinds read in one pass. The programs and the tests reach it through the
// pictures module; the grey benchmark links it.
#ifndef ROVIVAR_PICTURES_PICTURE_CODEC_VIPS_H_
#define ROVIVAR_PICTURES_PICTURE_CODEC_VIPS_H_

#include <string>

#include "pictures/picture_codec.h"
#include "pictures/picture_grey.h"
#include "pictures/shrinking_codec.h"

namespace rovivar {

// Checks through `files` that a photo opens before libvips reads it.
class VipsPictureCodec : public ShrinkingCodec {
 public:
  explicit VipsPictureCodec(FileSystem& files);
};

// The libvips half of its Prepare: the photo fitted to 80 x 80 in colour.
// Throws as Prepare does.
ColourPicture ShrinkWithVips(FileSystem& files, const std::string& path,
                             Fit fit);

// The libvips half of its Measure. Throws as Measure does.
PictureMeasure MeasureWithVips(FileSystem& files, const std::string& path,
                               Fit fit);

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_PICTURE_CODEC_VIPS_H_
