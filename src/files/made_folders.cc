#include "files/made_folders.h"

#include <system_error>

#include "platform/file.h"

namespace rovivar {

namespace fs = std::filesystem;

MadeFolders::~MadeFolders() { Undo(); }

void MadeFolders::Make(const fs::path& folder) {
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path at = folder;
       !at.empty() && !fs::exists(fs::symlink_status(at, error));
       at = at.parent_path()) {
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  const size_t before = made_.size();
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (fs::create_directory(*it, error)) made_.push_back(*it);
    if (!error) continue;
    while (made_.size() > before) {
      fs::remove(made_.back(), error);
      made_.pop_back();
    }
    throw FileError(folder.u8string(), error.message());
  }
  // What is there already must be a folder to write into.
  if (!fs::is_directory(folder, error)) {
    throw FileError(folder.u8string(),
                    std::make_error_code(std::errc::not_a_directory).message());
  }
}

void MadeFolders::Undo() {
  std::error_code error;
  for (; !made_.empty(); made_.pop_back()) fs::remove(made_.back(), error);
}

}  // namespace rovivar
