#include "files/album_files.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "album/album.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/folder_swap.h"
#include "platform/path.h"

namespace rovivar {
namespace {

// Whether `name` is one of the pictures and clips a new set replaces.
bool InNumberedSet(const std::string& name) {
  const std::optional<AlbumName> named = AlbumIndexOf(name);
  return named && named->file != AlbumFile::kTrack &&
         named->form != NameForm::kLeadingZeros;
}

// Whether anything is there, as far as can be told.
bool Exists(FileType type) {
  return type != FileType::kMissing && type != FileType::kUnknown;
}

void WriteFile(FileSystem& files, const std::string& path,
               const std::vector<uint8_t>& bytes) {
  OutputFile file(files, path);
  file.Write(bytes.data(), bytes.size());
  file.Close();
}

// What the old Files holds beside its numbered set goes into the new one:
// linked where it can be, else copied.
void CarryOver(FileSystem& files, const std::string& from,
               const std::string& to) {
  for (const FolderEntry& entry : files.ListFolder(from)) {
    if (InNumberedSet(entry.name)) continue;
    files.LinkOrCopy(JoinPath(from, entry.name), JoinPath(to, entry.name));
  }
}

// A fresh folder beside `place`, on its file system, so that renames
// between the two are moves of names only.
std::string MakeStaging(FileSystem& files, const std::string& place) {
  return files.MakeUniqueFolder(
      JoinPath(ParentFolder(place), ".rovivar-files-"));
}

}  // namespace

NumberedFiles ListNumberedFiles(FileSystem& files, const Album& album) {
  std::vector<FolderEntry> entries;
  try {
    entries = files.ListFolder(album.files_folder());
  } catch (const FileError& error) {
    if (error.kind() == FileError::Kind::kNotThere) return {};
    throw;
  }
  // By number, and names of one number as they sort.
  std::vector<std::pair<AlbumName, std::string>> found;
  for (const FolderEntry& entry : entries) {
    const std::optional<AlbumName> named = AlbumIndexOf(entry.name);
    if (named && named->file != AlbumFile::kTrack) {
      found.emplace_back(*named, entry.name);
    }
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first.index, a.second) <
           std::tie(b.first.index, b.second);
  });
  NumberedFiles numbered;
  for (const auto& [named, name] : found) {
    (named.form == NameForm::kLeadingZeros ? numbered.padded : numbered.set)
        .push_back(name);
  }
  return numbered;
}

struct AlbumFilesReplacement::Staged {
  explicit Staged(FileSystem& file_system) : file_system(file_system) {}

  FileSystem& file_system;
  std::string files;  // where Files is, its link followed
  bool had_files = false;
  std::string staging;
  std::string fresh;  // the new set's Files, in `staging`
  // Folders made here, deepest last, removed again on failure.
  std::vector<std::string> created;
  bool swapped = false;

  void CreateFolder(const std::string& folder) {
    if (file_system.MakeFolder(folder)) created.push_back(folder);
  }

  void Ready(const Album& album) {
    const std::string& root = album.folder();
    std::vector<std::string> missing;
    for (std::string up = root;
         !up.empty() && !Exists(file_system.Probe(up).type);
         up = ParentFolder(up)) {
      if (up == ParentFolder(up)) break;
      missing.push_back(up);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
      CreateFolder(*it);
    }
    files = album.files_folder();
    const FileType type = file_system.Probe(files).type;
    had_files = Exists(type);
    if (had_files && type != FileType::kFolder) {
      throw FileError(files, NotAFolderReason(), FileError::Kind::kNotAFolder);
    }
    // Files may be a link to a folder elsewhere: the new set goes there.
    if (had_files) {
      try {
        files = file_system.Canonical(files);
      } catch (const FileError& error) {
        throw FileError(album.files_folder(), error.reason(), error.kind());
      }
    }
    if (file_system.Probe(album.cd_folder()).type != FileType::kFolder) {
      CreateFolder(album.cd_folder());
    }
    staging = MakeStaging(file_system, files);
    fresh = Album(staging).files_folder();
  }

  void Write(const std::vector<AlbumEntry>& entries) {
    file_system.MakeFolder(fresh);
    for (size_t k = 0; k < entries.size(); ++k) {
      if (!entries[k].bitmap.empty()) {
        WriteFile(file_system,
                  JoinPath(fresh, AlbumFileName(AlbumFile::kPicture, int(k))),
                  entries[k].bitmap);
      }
      if (entries[k].wave) {
        WriteFile(file_system,
                  JoinPath(fresh, AlbumFileName(AlbumFile::kClip, int(k))),
                  *entries[k].wave);
      }
    }
    if (had_files) CarryOver(file_system, files, fresh);
  }

  // Swaps the new set in; called again, swaps the old one back.
  void Swap() {
    if (had_files) {
      ExchangeFolders(file_system, fresh, files);
    } else {
      try {
        if (swapped) {
          file_system.Rename(files, fresh);
        } else {
          file_system.Rename(fresh, files);
        }
      } catch (const FileError& error) {
        throw FileError(files, error.reason(), error.kind());
      }
    }
    swapped = !swapped;
  }

  // Removes what Ready made; the failure at hand is the one to report.
  void Undo() {
    try {
      if (!staging.empty()) file_system.RemoveAll(staging);
    } catch (const FileError&) {
      // Left where it is, hidden beside Files.
    }
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
      try {
        file_system.Remove(*it);
      } catch (const FileError&) {
        // Not empty: someone put something there since.
      }
    }
  }
};

AlbumFilesReplacement::AlbumFilesReplacement(FileSystem& files,
                                             const std::vector<Album>& albums) {
  try {
    for (const Album& album : albums) {
      staged_.emplace_back(files);
      staged_.back().Ready(album);
    }
  } catch (const FileError&) {
    for (Staged& album : staged_) album.Undo();
    staged_.clear();
    throw;
  }
}

AlbumFilesReplacement::~AlbumFilesReplacement() {
  for (Staged& album : staged_) album.Undo();
}

void AlbumFilesReplacement::Commit(
    const std::vector<std::vector<AlbumEntry>>& entries) {
  for (size_t i = 0; i < staged_.size(); ++i) staged_[i].Write(entries.at(i));
  try {
    for (Staged& album : staged_) album.Swap();
  } catch (const FileError& failure) {
    std::string not_back;
    for (Staged& album : staged_) {
      try {
        if (album.swapped) album.Swap();
      } catch (const FileError& back) {
        // Its earlier set stays where it lies, named, never removed.
        not_back += "; and " + back.path() + " was not put back (" +
                    back.reason() + "): the earlier one is in " + album.staging;
        album.staging.clear();
        album.created.clear();
      }
    }
    if (not_back.empty()) throw;
    throw FileError(failure.path(), failure.reason() + not_back);
  }
  std::vector<Staged> done;
  done.swap(staged_);
  // The old Files now lie in the staging folders.
  for (Staged& album : done) album.file_system.RemoveAll(album.staging);
}

void ReplaceAlbumFiles(FileSystem& files, const Album& album,
                       const std::vector<AlbumEntry>& entries) {
  AlbumFilesReplacement(files, {album}).Commit({entries});
}

}  // namespace rovivar
