#include "files/staged_files.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "platform/file.h"

namespace rovivar {

namespace fs = std::filesystem;

StagedFiles::~StagedFiles() {
  std::error_code error;
  for (const auto& [staged, path] : staged_) fs::remove(staged, error);
}

void StagedFiles::Write(const fs::path& path,
                        const std::vector<uint8_t>& bytes) {
  std::error_code error;
  if (fs::is_directory(path, error)) {
    throw FileError(path.u8string(),
                    std::make_error_code(std::errc::is_a_directory).message());
  }
  // Hidden, and named for this process, so that two runs never share one.
  const fs::path staged =
      path.parent_path() / ("." + path.filename().u8string() + ".rovivar-" +
                            std::to_string(::getpid()));
  try {
    OutputFile file(staged.u8string());
    staged_.emplace_back(staged, path);
    file.Write(bytes.data(), bytes.size());
    file.Close();
  } catch (const FileError& failed) {
    throw FileError(path.u8string(), failed.reason());
  }
}

void StagedFiles::Commit() {
  while (!staged_.empty()) {
    const auto& [staged, path] = staged_.front();
    std::error_code error;
    fs::rename(staged, path, error);
    if (error) throw FileError(path.u8string(), error.message());
    staged_.erase(staged_.begin());
  }
}

}  // namespace rovivar
