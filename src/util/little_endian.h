// Little-endian numbers in bytes, as the bitmaps, waves and icons the
// programs read and write store them, whatever the machine's own order.
#ifndef ROVIVAR_UTIL_LITTLE_ENDIAN_H_
#define ROVIVAR_UTIL_LITTLE_ENDIAN_H_

#include <cstdint>
#include <vector>

namespace rovivar {

// Appends the low `bytes` bytes of `value`, lowest first.
inline void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value,
                            int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// The number held in the `bytes` bytes at `data`, lowest first; at most 4.
inline uint32_t DecodeLittleEndian(const uint8_t* data, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | data[i];
  return value;
}

}  // namespace rovivar

#endif  // ROVIVAR_UTIL_LITTLE_ENDIAN_H_
