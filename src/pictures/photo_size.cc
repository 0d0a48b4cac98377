/*
 * Limits a photo by its pixel count, not its shape, through a plain test and a throwing check
 * built on it.
 */
#include "pictures/photo_size.h"

#include "platform/file.h"

namespace rovivar {
namespace {

constexpr uint64_t kMaxMegapixels = 256;
// The limit itself is allowed: 16000 x 16000 makes exactly 256,000,000 and passes, 16001 x 16000
// does not.
constexpr uint64_t kMaxPixels = kMaxMegapixels * 1'000'000;

}  // namespace

bool PhotoSizeAllowed(uint64_t width, uint64_t height) {
  // Each side fits in 32 bits, so the product cannot wrap.
  return width <= UINT32_MAX && height <= UINT32_MAX &&
         width * height <= kMaxPixels;
}

void CheckPhotoSize(const std::string& path, uint64_t width, uint64_t height) {
  if (PhotoSizeAllowed(width, height)) return;
  throw FileError(path, "too large: " + std::to_string(width) + " x " +
                            std::to_string(height) + " pixels, more than " +
                            std::to_string(kMaxMegapixels) + " megapixels");
}

}  // namespace rovivar
