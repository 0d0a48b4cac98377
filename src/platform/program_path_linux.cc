// On Linux the executable's own path is the link /proc/self/exe.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/native_file_system.h"

namespace rovivar {

std::string NativeFileSystem::ProgramPath() {
  constexpr char kSelf[] = "/proc/self/exe";
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink(kSelf, buffer.data(), buffer.size());
    if (n < 0) {
      throw FileError(kSelf, std::strerror(errno), FileError::Kind::kNotRead);
    }
    if (size_t(n) < buffer.size()) return std::string(buffer.data(), size_t(n));
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace rovivar
