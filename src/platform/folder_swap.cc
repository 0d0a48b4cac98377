#include "platform/folder_swap.h"

#include "platform/file_system.h"

namespace rovivar {

void ExchangeFolders(FileSystem& files, const std::string& a,
                     const std::string& b) {
  if (files.ExchangeFoldersAtOnce(a, b)) return;
  // No swap in one step here: b goes aside, a takes its name, and the old
  // b ends up where a was.
  const std::string aside = a + ".old";
  files.Rename(b, aside);
  try {
    files.Rename(a, b);
  } catch (const FileError&) {
    files.Rename(aside, b);
    throw;
  }
  files.Rename(aside, a);
}

}  // namespace rovivar
