/*
 * Makes uniquely named folders with mkdtemp and swaps two names with renameat2, as free functions
 * that throw FileError with the errno text and pass no failure kind.
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>

#include "platform/file.h"
#include "platform/folder_swap.h"

namespace rovivar {

std::string MakeUniqueFolder(const std::string& prefix) {
  std::string pattern = prefix + "XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    const size_t slash = prefix.rfind('/');
    throw FileError(slash == std::string::npos ? "." : prefix.substr(0, slash),
                    std::strerror(errno));
  }
  return pattern;
}

bool ExchangeFoldersAtOnce(const std::string& a, const std::string& b) {
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) ==
      0) {
    return true;
  }
  // An unsupported swap is an answer, not a failure: nothing has been renamed yet.
  if (errno == EINVAL || errno == ENOSYS) return false;
  throw FileError(b, std::strerror(errno));
}

}  // namespace rovivar
