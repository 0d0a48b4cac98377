// The paths of the files dropped on a window, as Windows hands them over
// in WM_DROPFILES, read wide so that no letter is lost.
#ifndef ROVIVAR_WINDOW_DROPPED_PATHS_WIN32_H_
#define ROVIVAR_WINDOW_DROPPED_PATHS_WIN32_H_

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <string>
#include <vector>

namespace rovivar {

// In the order Windows gives them; the drop stays the caller's to finish.
std::vector<std::string> DroppedPaths(HDROP drop);

}  // namespace rovivar

#endif  // ROVIVAR_WINDOW_DROPPED_PATHS_WIN32_H_
