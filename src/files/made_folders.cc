#include "files/made_folders.h"

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/path.h"

namespace rovivar {

MadeFolders::~MadeFolders() { Undo(); }

void MadeFolders::Make(const std::string& folder) {
  std::vector<std::string> missing;
  // A name that does not tell what it is counts as missing: making it
  // tells why.
  for (std::string at = folder; !at.empty() && !files_.Probe(at).NameTaken();
       at = ParentFolder(at)) {
    missing.push_back(at);
    if (at == ParentFolder(at)) break;
  }
  const size_t before = made_.size();
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    try {
      if (files_.MakeFolder(*it)) made_.push_back(*it);
    } catch (const FileError& error) {
      while (made_.size() > before) {
        Remove(made_.back());
        made_.pop_back();
      }
      throw FileError(folder, error.reason(), error.kind());
    }
  }
  // What is there already must be a folder to write into.
  if (files_.Probe(folder).type != FileType::kFolder) {
    throw FileError(folder, NotAFolderReason(), FileError::Kind::kNotAFolder);
  }
}

void MadeFolders::Undo() {
  for (; !made_.empty(); made_.pop_back()) Remove(made_.back());
}

void MadeFolders::Remove(const std::string& folder) {
  try {
    files_.Remove(folder);
  } catch (const FileError&) {
    // Not empty: what someone put there since stays, and the folder too.
  }
}

}  // namespace rovivar
