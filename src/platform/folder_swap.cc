#include "platform/folder_swap.h"

#include <filesystem>
#include <system_error>

#include "platform/file.h"

namespace rovivar {
namespace {

void Rename(const std::string& from, const std::string& to) {
  std::error_code error;
  std::filesystem::rename(std::filesystem::u8path(from),
                          std::filesystem::u8path(to), error);
  if (error) throw FileError(to, error.message());
}

}  // namespace

void ExchangeFolders(const std::string& a, const std::string& b) {
  if (ExchangeFoldersAtOnce(a, b)) return;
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
