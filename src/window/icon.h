// The program's icon, drawn in code: a disc with a picture on it.
#ifndef ROVIVAR_WINDOW_ICON_H_
#define ROVIVAR_WINDOW_ICON_H_

#include <cstdint>
#include <vector>

namespace rovivar {

// `size` x `size` pixels of 4 bytes (red, green, blue, alpha), top row
// first.
std::vector<uint8_t> IconPixels(int size);

// An icon file (.ico) with one 32-bit image of each size, for the
// Windows program's resources.
std::vector<uint8_t> EncodeIcon(const std::vector<int>& sizes);

}  // namespace rovivar

#endif  // ROVIVAR_WINDOW_ICON_H_
