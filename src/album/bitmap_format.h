// The bitmap files that an album's pictures are: the header fields and
// pixel layout that the picture loader reads and the bitmap writer writes.
#ifndef ROVIVAR_ALBUM_BITMAP_FORMAT_H_
#define ROVIVAR_ALBUM_BITMAP_FORMAT_H_

#include <cstddef>
#include <cstdint>

#include "album/album.h"

namespace rovivar {

constexpr uint32_t kBitmapFileHeaderBytes = 14;
// The common info header; later kinds are longer and start alike.
constexpr uint32_t kBitmapInfoHeaderBytes = 40;
constexpr uint16_t kBitmapBitsPerPixel = 24;
constexpr uint32_t kBitmapUncompressed = 0;
// Blue, green, red.
constexpr size_t kBitmapPixelBytes = kBitmapBitsPerPixel / 8;
constexpr size_t kBitmapGreenByte = 1;
constexpr size_t kBitmapRowBytes = kPictureWidth * kBitmapPixelBytes;
static_assert(kBitmapRowBytes % 4 == 0, "80-pixel rows need no padding");

}  // namespace rovivar

#endif  // ROVIVAR_ALBUM_BITMAP_FORMAT_H_
