// The program's icon, drawn in code: a disc with a picture on it.
#ifndef ROVIVAR_WINDOW_ICON_H_
#define ROVIVAR_WINDOW_ICON_H_

#include <cstdint>
#include <vector>

namespace rovivar {

// `size` x `size` pixels of 4 bytes (red, green, blue, alpha), top row
// first.
std::vector<uint8_t> IconPixels(int size);

// The Windows programs' icon file (.ico): one 32-bit image of each size,
// 16 and 32 for the window's title bar and the task bar, 48 and 256 for
// Explorer's views.
std::vector<uint8_t> EncodeProgramIcon();

}  // namespace rovivar

#endif  // ROVIVAR_WINDOW_ICON_H_
