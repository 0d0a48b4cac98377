#include "pictures/picture_signature.h"

#include <cstring>
#include <string>

namespace rovivar {
namespace {

bool StartsWith(const uint8_t* head, size_t size, size_t offset,
                const std::string& bytes) {
  return size >= offset + bytes.size() &&
         std::memcmp(head + offset, bytes.data(), bytes.size()) == 0;
}

}  // namespace

PictureSignature SignatureOf(const uint8_t* head, size_t size) {
  static const std::string read[] = {
      std::string("\xff\xd8\xff"),       // JPEG
      std::string("\x89PNG\r\n\x1a\n"),  // PNG
      std::string("GIF8"),               // GIF
      std::string("II*\0", 4),           // TIFF, little-endian
      std::string("MM\0*", 4),           // TIFF, big-endian
      std::string("BM"),                 // BMP
      std::string("\0\0\1\0", 4),        // ICO
  };
  for (const std::string& signature : read) {
    if (StartsWith(head, size, 0, signature)) return PictureSignature::kRead;
  }
  // An ISO media file's first box names its brand; these are HEIF's,
  // whose photos are coded as HEVC video frames.
  static const char* const heif[] = {"heic", "heix", "heim", "heis", "hevc",
                                     "hevx", "heif", "mif1", "msf1"};
  if (StartsWith(head, size, 4, "ftyp")) {
    for (const char* brand : heif) {
      if (StartsWith(head, size, 8, brand)) return PictureSignature::kHeif;
    }
  }
  return PictureSignature::kNone;
}

}  // namespace rovivar
