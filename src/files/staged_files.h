// Files a command writes all or nothing: each is written beside its final
// name first, and only when every one is complete are they renamed into
// place, so that a failure leaves the files there were as they were and
// no part of a new one.
#ifndef ROVIVAR_FILES_STAGED_FILES_H_
#define ROVIVAR_FILES_STAGED_FILES_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rovivar {

class FileSystem;

class StagedFiles {
 public:
  // Writes and renames through `files`.
  explicit StagedFiles(FileSystem& files) : files_(files) {}
  // Removes what was written and not committed.
  ~StagedFiles();
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  // Writes `bytes` beside `path`, to be renamed to it by Commit. Throws
  // FileError(path, reason), also when `path` is a folder.
  void Write(const std::string& path, const std::vector<uint8_t>& bytes);
  // Has Commit remove `path` once every file written is in place: a file
  // there that the new set leaves no place for.
  void RemoveOnCommit(const std::string& path);
  // Renames every file written into place, in the order written, then
  // removes the files RemoveOnCommit names. Throws FileError(path, reason)
  // for one that does not rename, the ones not renamed yet then removed
  // and none of the others, or for one that does not go.
  void Commit();

 private:
  FileSystem& files_;
  // Each written file, and the final name it goes to.
  std::vector<std::pair<std::string, std::string>> staged_;
  std::vector<std::string> removed_;
};

}  // namespace rovivar

#endif  // ROVIVAR_FILES_STAGED_FILES_H_
