// Windows renames a folder only onto a name that is free: no swap in one
// step, so ExchangeFolders moves the two in turn.
#include <windows.h>

#include <atomic>
#include <cstdio>

#include "platform/native_file_system.h"
#include "platform/unicode_win32.h"

namespace rovivar {

std::string NativeFileSystem::MakeUniqueFolder(const std::string& prefix) {
  static std::atomic<unsigned> made{0};
  for (int attempt = 0;; ++attempt) {
    char suffix[16];
    std::snprintf(
        suffix, sizeof suffix, "%06lx",
        (GetCurrentProcessId() * 7919ul + GetTickCount() + made++ * 104729ul) &
            0xfffffful);
    const std::string path = prefix + suffix;
    if (CreateDirectoryW(Widen(path).c_str(), nullptr)) return path;
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS || attempt == 100) {
      const size_t slash = prefix.find_last_of("\\/");
      throw FileError(
          slash == std::string::npos ? "." : prefix.substr(0, slash),
          SystemMessage(error),
          error == ERROR_PATH_NOT_FOUND ? FileError::Kind::kNotThere
                                        : FileError::Kind::kNotWritten);
    }
  }
}

bool NativeFileSystem::ExchangeFoldersAtOnce(const std::string&,
                                             const std::string&) {
  return false;
}

}  // namespace rovivar
