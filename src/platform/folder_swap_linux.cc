// A unique folder from mkdtemp, and Linux's swap of two names in one step.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>

#include "platform/native_file_system.h"

namespace rovivar {

std::string NativeFileSystem::MakeUniqueFolder(const std::string& prefix) {
  std::string pattern = prefix + "XXXXXX";
  // mkdtemp writes its choice over the six X's in place, so on success `pattern` holds the new
  // folder's path.
  if (::mkdtemp(pattern.data()) == nullptr) {
    // For the prefix "out/tmp-" the error names "out"; for one without a slash it names ".".
    const size_t slash = prefix.rfind('/');
    throw FileError(slash == std::string::npos ? "." : prefix.substr(0, slash),
                    std::strerror(errno),
                    errno == ENOENT ? FileError::Kind::kNotThere
                                    : FileError::Kind::kNotWritten);
  }
  return pattern;
}

bool NativeFileSystem::ExchangeFoldersAtOnce(const std::string& a,
                                             const std::string& b) {
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) ==
      0) {
    return true;
  }
  // EINVAL is what a file system without the exchange flag answers, ENOSYS a kernel without the
  // call; false sends ExchangeFolders on to its separate renames.
  if (errno == EINVAL || errno == ENOSYS) return false;
  throw FileError(b, std::strerror(errno),
                  errno == ENOENT ? FileError::Kind::kNotThere
                                  : FileError::Kind::kNotWritten);
}

}  // namespace rovivar
