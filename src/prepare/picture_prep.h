// Turns a photo into an album picture: read through libvips (JPEG, PNG,
// WebP, GIF, TIFF, HEIF/AVIF, SVG, ...) and fitted to 80 x 80 in colour,
// then made grey and reduced to the disc's 16 levels by code that any
// platform's decoder shares.
#ifndef ROVIVAR_PREPARE_PICTURE_PREP_H_
#define ROVIVAR_PREPARE_PICTURE_PREP_H_

#include <string>

#include "album/album.h"
#include "prepare/picture_grey.h"
#include "prepare/picture_tone.h"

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

// Reads a photo and reduces it to the album's 80 x 80 picture of 16
// levels. The photo's orientation tag is applied and transparency falls
// on black. A photo is never decoded whole: a large JPEG is shrunk as it
// loads, other kinds are read in one pass. Safe to call from many threads
// at once. Throws FileError(path, reason) when the file is not there,
// cannot be read, is not a picture libvips reads, is damaged or cut short,
// or claims more than 256 megapixels.
PictureBytes PreparePicture(const std::string& path,
                            const PictureOptions& options);

// The libvips half of PreparePicture: the photo fitted to 80 x 80 in
// colour. Throws as PreparePicture does.
ColourPicture ShrinkPicture(const std::string& path, Fit fit);

// The other half, apart from any library: grey, tone, then the levels.
PictureBytes ReducePicture(const ColourPicture& colour,
                           const PictureOptions& options);

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_PICTURE_PREP_H_
