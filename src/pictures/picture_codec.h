// The picture codec: what the program asks of a picture library, which is
// to turn a photo into an album picture. One implementation a library:
// libvips (in the pictures module on Linux) and the Windows Imaging
// Component. Prepare is handed one.
#ifndef ROVIVAR_PICTURES_PICTURE_CODEC_H_
#define ROVIVAR_PICTURES_PICTURE_CODEC_H_

#include <cstdint>
#include <string>

#include "album/album.h"
#include "pictures/picture_grey.h"
#include "pictures/picture_tone.h"

namespace rovivar {

// How a photo of another shape fills the square picture: cut to the
// middle square of the scaled photo, cut to the square of it with the most
// detail and colour (libvips' attention), the whole photo in the middle on
// black, or squeezed out of shape.
enum class Fit { kCrop, kAttention, kPad, kStretch };

struct PictureOptions {
  Fit fit = Fit::kCrop;
  // Error diffusion between levels, else each pixel at its nearest level.
  bool dither = true;
  Grey grey = Grey::kContrast;
  Tone tone = Tone::kGentle;
};

// How a photo's decoder holds it on its way to the shrink.
enum class PictureDecode {
  kStrips,  // a strip at a time (a baseline JPEG, a plain PNG, a TIFF)
  kWhole,   // all of it at once (a progressive JPEG, an interlaced PNG, ...)
};

// What a photo's header tells of its decode, before any pixel is read.
struct PictureMeasure {
  // The size the decoder hands over: a JPEG shrunk as it loads is smaller
  // than the photo.
  uint32_t width = 0;
  uint32_t height = 0;
  int bands = 0;
  // What the decoder holds for each band of a pixel, on average: a
  // progressive JPEG's decoder keeps every coefficient of the whole photo,
  // two bytes each, for every sample of its bands.
  int band_bytes = 0;
  PictureDecode decode = PictureDecode::kWhole;
};

class PictureCodec {
 public:
  virtual ~PictureCodec() = default;

  // Reads the photo's header alone, for a Prepare with `fit`. Calls may
  // run in parallel. Throws as Prepare does for a file that is not there,
  // cannot be read, is not a picture the library reads or claims too many
  // pixels.
  virtual PictureMeasure Measure(const std::string& path, Fit fit) const = 0;

  // Reads a photo and reduces it to the album's 80 x 80 picture of 16
  // levels. The photo's orientation tag is applied and transparency falls
  // on black. A photo is shrunk as it decodes where its format lets it;
  // Measure tells which ones are held whole. Calls may run in
  // parallel. Throws FileError(path, reason) when the file is not there,
  // cannot be read, is not a picture the library reads, is damaged or cut
  // short, or claims more than 256 megapixels.
  virtual PictureBytes Prepare(const std::string& path,
                               const PictureOptions& options) const = 0;
};

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_PICTURE_CODEC_H_
