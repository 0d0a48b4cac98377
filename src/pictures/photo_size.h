// The largest photo any codec decodes: more is no photo but a file built
// to exhaust memory.
#ifndef ROVIVAR_PICTURES_PHOTO_SIZE_H_
#define ROVIVAR_PICTURES_PHOTO_SIZE_H_

#include <cstdint>
#include <string>

namespace rovivar {

// Whether a photo of `width` x `height` pixels is small enough to decode.
bool PhotoSizeAllowed(uint64_t width, uint64_t height);

// Throws FileError(path, "too large: ...") unless PhotoSizeAllowed.
void CheckPhotoSize(const std::string& path, uint64_t width, uint64_t height);

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_PHOTO_SIZE_H_
