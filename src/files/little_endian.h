// Little-endian fields, as the Files folder's bitmap and wave headers
// store their numbers.
#ifndef ROVIVAR_FILES_LITTLE_ENDIAN_H_
#define ROVIVAR_FILES_LITTLE_ENDIAN_H_

#include <cstdint>
#include <vector>

namespace rovivar {

// Appends the low `bytes` bytes of `value`, lowest first.
inline void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value,
                            int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace rovivar

#endif  // ROVIVAR_FILES_LITTLE_ENDIAN_H_
