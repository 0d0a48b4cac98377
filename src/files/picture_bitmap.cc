/*
 * Lays out a picture as a complete bitmap file in memory: both headers first, from sizes fixed
 * when compiled, then a grey pixel for each level.
 */
#include "files/picture_bitmap.h"

#include "album/bitmap_format.h"
#include "util/little_endian.h"

namespace rovivar {
namespace {

constexpr uint32_t kPixelOffset =
    kBitmapFileHeaderBytes + kBitmapInfoHeaderBytes;
constexpr uint16_t kPlanes = 1;
constexpr uint32_t kPixelsPerMetre = 2835;  // 72 dpi
// Counts no padding: rows must fill a multiple of four bytes, and 80 pixels of 3 bytes make 240,
// which does already.
constexpr uint32_t kPixelDataBytes = kBitmapRowBytes * kPictureHeight;

}  // namespace

std::vector<uint8_t> EncodePictureBitmap(const PictureBytes& picture) {
  std::vector<uint8_t> out = {'B', 'M'};
  out.reserve(kPixelOffset + kPixelDataBytes);
  // The whole file's size, headers included: 54 + 240 x 80 = 19,254 bytes.
  PutLittleEndian(out, kPixelOffset + kPixelDataBytes, 4);
  PutLittleEndian(out, 0, 4);  // reserved
  PutLittleEndian(out, kPixelOffset, 4);
  PutLittleEndian(out, kBitmapInfoHeaderBytes, 4);
  PutLittleEndian(out, kPictureWidth, 4);
  PutLittleEndian(out, kPictureHeight, 4);  // positive: bottom row first
  PutLittleEndian(out, kPlanes, 2);
  PutLittleEndian(out, kBitmapBitsPerPixel, 2);
  PutLittleEndian(out, kBitmapUncompressed, 4);
  PutLittleEndian(out, kPixelDataBytes, 4);
  PutLittleEndian(out, kPixelsPerMetre, 4);
  PutLittleEndian(out, kPixelsPerMetre, 4);
  PutLittleEndian(out, 0, 4);  // colours used: none, no palette
  PutLittleEndian(out, 0, 4);  // important colours: all
  // Counts down because a positive height puts the bottom row first; counting up would turn the
  // picture upside down.
  for (int y = kPictureHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      out.insert(out.end(), kBitmapPixelBytes,
                 LevelGrey(PictureLevel(picture, x, y)));
    }
  }
  return out;
}

}  // namespace rovivar
