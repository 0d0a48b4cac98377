// Bitmaps (BMP), which Debian's libvips reads only through a loader it
// blocks as untrusted, read by gdk-pixbuf's bitmap loader alone and handed
// to libvips as pixels.
#ifndef ROVIVAR_PICTURES_BITMAP_DECODER_GDK_PIXBUF_H_
#define ROVIVAR_PICTURES_BITMAP_DECODER_GDK_PIXBUF_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "vips/vips_library.h"

namespace rovivar {

class FileSystem;

// How many first bytes of a file tell a bitmap.
constexpr size_t kBitmapMagicBytes = 2;

// Whether a file's first `size` bytes are a bitmap's.
bool IsBitmap(const uint8_t* head, size_t size);

// The size a bitmap's header gives, read before any pixel is.
struct BitmapSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

// Reads it from the bitmap at `path` through `files`: none when the
// header is cut short. Throws FileError(path, reason) as DecodeBitmap
// does when the file cannot be read or its header claims what the file
// cannot hold.
BitmapSize ReadBitmapSize(FileSystem& files, const std::string& path);

// Decodes the bitmap at `path`, read through `files`: 8-bit sRGB, 3 bands,
// or 4 when it holds transparency. Throws FileError(path, reason) when the
// file cannot be read, is damaged or cut short, or is too large, which is
// found before any pixel is decoded.
VipsImagePtr DecodeBitmap(FileSystem& files, const std::string& path);

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_BITMAP_DECODER_GDK_PIXBUF_H_
