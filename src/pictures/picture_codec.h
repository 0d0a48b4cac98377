// The picture codec: what the program asks of a picture library, which is
// to turn a photo into an album picture. One implementation a library:
// libvips (in the pictures module on Linux) and the Windows Imaging
// Component. Prepare is handed one.
#ifndef ROVIVAR_PICTURES_PICTURE_CODEC_H_
#define ROVIVAR_PICTURES_PICTURE_CODEC_H_

#include <string>

#include "album/album.h"
#include "pictures/picture_grey.h"
#include "pictures/picture_sharpen.h"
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
  Sharpen sharpen = Sharpen::kUnsharp;
};

class PictureCodec {
 public:
  virtual ~PictureCodec() = default;

  // Reads a photo and reduces it to the album's 80 x 80 picture of 16
  // levels. The photo's orientation tag is applied and transparency falls
  // on black. A photo is never decoded whole at once. Calls may run in
  // parallel. Throws FileError(path, reason) when the file is not there,
  // cannot be read, is not a picture the library reads, is damaged or cut
  // short, or claims more than 256 megapixels.
  virtual PictureBytes Prepare(const std::string& path,
                               const PictureOptions& options) const = 0;
};

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_PICTURE_CODEC_H_
