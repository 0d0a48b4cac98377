// On Windows the executable's own path comes from GetModuleFileNameW,
// wide, so that any folder name survives.
#include <windows.h>

#include "platform/native_file_system.h"
#include "platform/unicode_win32.h"

namespace rovivar {

std::string NativeFileSystem::ProgramPath() {
  std::wstring exe(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, exe.data(), DWORD(exe.size()));
    if (n == 0) {
      throw FileError("GetModuleFileNameW", SystemMessage(GetLastError()),
                      FileError::Kind::kNotRead);
    }
    if (n < exe.size()) {
      exe.resize(n);
      return Narrow(exe);
    }
    exe.resize(exe.size() * 2);
  }
}

}  // namespace rovivar
