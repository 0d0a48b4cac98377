#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>

#include "platform/file.h"
#include "platform/folder_swap.h"

namespace rovivar {
namespace {

void Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    throw FileError(to, std::strerror(errno));
  }
}

}  // namespace

void ExchangeFolders(const std::string& a, const std::string& b) {
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) ==
      0) {
    return;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    throw FileError(b, std::strerror(errno));
  }
  // No swap in one step here: b goes aside, a takes its name, and the old
  // b ends up where a was.
  const std::string aside = a + ".old";
  Rename(b, aside);
  try {
    Rename(a, b);
  } catch (const FileError&) {
    Rename(aside, b);
    throw;
  }
  Rename(aside, a);
}

}  // namespace rovivar
