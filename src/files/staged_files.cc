#include "files/staged_files.h"

#include "files/run_leftovers.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/path.h"

namespace rovivar {

StagedFiles::~StagedFiles() {
  for (const auto& [staged, path] : staged_) {
    try {
      files_.Remove(staged);
    } catch (const FileError&) {
      // What stays is hidden; the failure that left it is the one told.
    }
  }
}

void StagedFiles::Write(const std::string& path,
                        const std::vector<uint8_t>& bytes) {
  const FileStatus status = files_.Probe(path);
  if (status.type == FileType::kFolder) {
    throw FileError(path, status.reason, FileError::Kind::kNotAFile);
  }
  // Hidden, and named for this process, so that two runs never share one.
  const std::string staged =
      JoinPath(ParentFolder(path), StagedFileName(FileName(path)));
  try {
    OutputFile file(files_, staged);
    staged_.emplace_back(staged, path);
    file.Write(bytes.data(), bytes.size());
    file.Close();
  } catch (const FileError& failed) {
    throw FileError(path, failed.reason(), failed.kind());
  }
}

void StagedFiles::RemoveOnCommit(const std::string& path) {
  removed_.push_back(path);
}

void StagedFiles::Commit() {
  while (!staged_.empty()) {
    const auto& [staged, path] = staged_.front();
    files_.Rename(staged, path);
    staged_.erase(staged_.begin());
  }
  for (const std::string& path : removed_) files_.Remove(path);
  removed_.clear();
}

}  // namespace rovivar
