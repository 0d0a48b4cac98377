// On Windows the executable's path comes from GetModuleFileNameW, wide,
// so that any folder name survives.
#include <windows.h>

#include <stdexcept>

#include "app/program_folder.h"
#include "platform/unicode_win32.h"

namespace rovivar {

std::string ProgramFolder() {
  std::wstring exe(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, exe.data(), DWORD(exe.size()));
    if (n == 0) {
      throw std::runtime_error("GetModuleFileNameW: " +
                               SystemMessage(GetLastError()));
    }
    if (n < exe.size()) {
      exe.resize(n);
      break;
    }
    exe.resize(exe.size() * 2);
  }
  const size_t slash = exe.rfind(L'\\');
  // At the root of a drive ("D:\rovivar.exe") the folder keeps its
  // separator: "D:\".
  const bool drive_root = slash == 2 && exe[1] == L':';
  return Narrow(exe.substr(0, drive_root ? slash + 1 : slash));
}

}  // namespace rovivar
