// The orientation a camera records in a JPEG's Exif block, read by the
// project itself for decoders that do not turn a photo upright.
#ifndef ROVIVAR_PICTURES_EXIF_ORIENTATION_H_
#define ROVIVAR_PICTURES_EXIF_ORIENTATION_H_

#include <cstddef>
#include <cstdint>

#include "platform/file.h"

namespace rovivar {

// Exif's numbers: 1 upright, 6 to be turned a quarter clockwise, ...
constexpr int kUpright = 1;
constexpr int kLastOrientation = 8;

// The orientation an Exif block (its TIFF header on, after "Exif\0\0")
// gives: kUpright when it gives none or a number outside 1 to 8.
int ExifOrientation(const uint8_t* tiff, size_t size);

// The orientation of the photo in `file`: kUpright for a file that is no
// JPEG or has no Exif block. Reads only the headers before the picture's
// data. Throws FileError when the file cannot be read.
int JpegOrientation(InputFile& file);

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_EXIF_ORIENTATION_H_
