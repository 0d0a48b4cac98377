// Bitmaps (BMP) and icons (ICO), which Debian's libvips reads only through
// a loader it blocks as untrusted, read by gdk-pixbuf's loader of that one
// kind and handed to libvips as pixels.
#ifndef ROVIVAR_PICTURES_STILL_DECODER_GDK_PIXBUF_H_
#define ROVIVAR_PICTURES_STILL_DECODER_GDK_PIXBUF_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "vips/vips_library.h"

namespace rovivar {

class FileSystem;

// How many first bytes of a file tell its kind here.
constexpr size_t kStillMagicBytes = 4;

// A kind read here: gdk-pixbuf's name for its loader, and ours for the
// kind.
struct StillKind {
  const char* loader;  // "bmp"
  const char* name;    // "BMP"
};

// The kind a file's first `size` bytes show, or nullptr for any other.
const StillKind* StillKindOf(const uint8_t* head, size_t size);

// Decodes the photo at `path`, read through `files`, with the loader of
// `kind` alone: 8-bit sRGB, 3 bands, or 4 when the photo holds
// transparency. An icon gives the image gdk-pixbuf judges its best: the
// largest, of the most colours. Throws FileError(path, reason) when the
// file cannot be read, is damaged or cut short, or is too large, which is
// found before any pixel is decoded.
VipsImagePtr DecodeStill(FileSystem& files, const std::string& path,
                         const StillKind& kind);

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_STILL_DECODER_GDK_PIXBUF_H_
