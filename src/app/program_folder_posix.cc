// On Linux the executable's own path is the link /proc/self/exe: neither
// the current folder nor argv[0] tells where the program lies.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "app/program_folder.h"

namespace rovivar {

std::string ProgramFolder() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n =
        ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) {
      throw std::runtime_error(std::string("/proc/self/exe: ") +
                               std::strerror(errno));
    }
    if (size_t(n) < buffer.size()) {
      const std::string exe(buffer.data(), size_t(n));
      const size_t slash = exe.rfind('/');
      return slash == 0 ? "/" : exe.substr(0, slash);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace rovivar
