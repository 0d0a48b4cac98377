// A picture file's kind by its first bytes, for the words said of a file
// the system's decoder refuses: one of the kinds it reads is damaged or
// cut short, a HEIF photo needs more of the system, and the rest is no
// picture it knows.
#ifndef ROVIVAR_PICTURES_PICTURE_SIGNATURE_H_
#define ROVIVAR_PICTURES_PICTURE_SIGNATURE_H_

#include <cstddef>
#include <cstdint>

namespace rovivar {

enum class PictureSignature {
  kNone,  // none of those below
  kRead,  // JPEG, PNG, GIF, TIFF, BMP or ICO, which every Windows reads
  kHeif,  // HEIF, as phones write their HEIC photos
};

// Bytes this many at the start of a file tell its kind.
constexpr size_t kSignatureBytes = 12;

// The kind of a file that starts with `head`, `size` bytes of it.
PictureSignature SignatureOf(const uint8_t* head, size_t size);

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_PICTURE_SIGNATURE_H_
