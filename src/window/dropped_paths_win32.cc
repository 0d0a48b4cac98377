// Reads a drop's paths through DragQueryFileW.
#include "window/dropped_paths_win32.h"

#include "platform/unicode_win32.h"

namespace rovivar {

std::vector<std::string> DroppedPaths(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, 0xffffffff, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The reported length leaves out the terminating null, which the copy needs room for: 5
    // characters take a buffer of 6.
    std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    // Returns the characters copied without the null, so the resize cuts it off.
    path.resize(DragQueryFileW(drop, i, path.data(), UINT(path.size())));
    paths.push_back(Narrow(path));
  }
  return paths;
}

}  // namespace rovivar
