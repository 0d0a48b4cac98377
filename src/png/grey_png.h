// One band of 8-bit grey encoded as a PNG file's bytes, the contact
// sheet's: by libpng on Linux, by WIC on Windows.
#ifndef ROVIVAR_PNG_GREY_PNG_H_
#define ROVIVAR_PNG_GREY_PNG_H_

#include <cstdint>
#include <vector>

namespace rovivar {

// The PNG of `pixels`, `width` x `height` bytes of grey in rows top first.
// Throws std::runtime_error with the encoder's reason when it cannot encode
// them (no memory, a size PNG cannot hold).
std::vector<uint8_t> EncodeGreyPng(const std::vector<uint8_t>& pixels,
                                   int width, int height);

// An encoder as preview is handed one: EncodeGreyPng, or in a test one
// that fails.
using GreyPngEncoder = std::vector<uint8_t> (*)(
    const std::vector<uint8_t>& pixels, int width, int height);

}  // namespace rovivar

#endif  // ROVIVAR_PNG_GREY_PNG_H_
