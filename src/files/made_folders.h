// Folders a command makes on its way to writing files, remembered so that
// a command that fails can take away what it made and leave the place as
// it found it.
#ifndef ROVIVAR_FILES_MADE_FOLDERS_H_
#define ROVIVAR_FILES_MADE_FOLDERS_H_

#include <string>
#include <vector>

namespace rovivar {

class FileSystem;

class MadeFolders {
 public:
  // Makes and removes through `files`.
  explicit MadeFolders(FileSystem& files) : files_(files) {}
  // Removes what Keep has not kept.
  ~MadeFolders();
  MadeFolders(const MadeFolders&) = delete;
  MadeFolders& operator=(const MadeFolders&) = delete;

  // Makes `folder` and each missing folder above it. Throws
  // FileError(folder, reason), having removed what this call made.
  void Make(const std::string& folder);
  // The command is done: what was made stays.
  void Keep() { made_.clear(); }
  // Removes every folder made, the last made first, each only while it is
  // empty, so that nothing anyone put there since is lost.
  void Undo();

 private:
  // Removes `folder` while it is empty.
  void Remove(const std::string& folder);

  FileSystem& files_;
  std::vector<std::string> made_;
};

}  // namespace rovivar

#endif  // ROVIVAR_FILES_MADE_FOLDERS_H_
