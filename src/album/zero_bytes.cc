#include "album/zero_bytes.h"

#include <cstring>

namespace rovivar {

size_t FirstNonzero(const uint8_t* data, size_t size) {
  // Whole blocks against zeros first: the C library's memcmp runs in the
  // widest vectors the machine has, several times faster than a loop of
  // words, and a track's zero tail and the filler are most of an image.
  static constexpr uint8_t kZeros[4096] = {};
  size_t i = 0;
  while (i + sizeof kZeros <= size &&
         std::memcmp(data + i, kZeros, sizeof kZeros) == 0) {
    i += sizeof kZeros;
  }
  while (i < size && data[i] == 0) ++i;
  return i;
}

void ZeroScan::Add(const uint8_t* data, size_t size) {
  if (!first_nonzero_) {
    const size_t i = FirstNonzero(data, size);
    if (i != size) first_nonzero_ = length_ + i;
  }
  length_ += size;
}

}  // namespace rovivar
