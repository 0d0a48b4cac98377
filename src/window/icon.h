// The program's icon, drawn in code: a disc with a picture on it.
#ifndef ROVIVAR_WINDOW_ICON_H_
#define ROVIVAR_WINDOW_ICON_H_

#include <cstdint>
#include <vector>

namespace rovivar {

// `size` x `size` pixels of 4 bytes (red, green, blue, alpha), top row
// first.
std::vector<uint8_t> IconPixels(int size);

}  // namespace rovivar

#endif  // ROVIVAR_WINDOW_ICON_H_
