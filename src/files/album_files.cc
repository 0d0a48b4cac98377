#include "files/album_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/folder_swap.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const fs::path& path, const std::error_code& error) {
  throw FileError(path.u8string(), error.message());
}

bool IsNumberedName(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == 0 || dot == std::string::npos || name.size() != dot + 4) {
    return false;
  }
  if (!std::all_of(name.begin(), name.begin() + dot,
                   [](unsigned char c) { return std::isdigit(c); })) {
    return false;
  }
  std::string extension = name.substr(dot);
  for (char& c : extension) c = char(std::tolower((unsigned char)c));
  return extension == ".bmp" || extension == ".wav";
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  OutputFile file(path.u8string());
  file.Write(bytes.data(), bytes.size());
  file.Close();
}

// What the old Files holds beside its numbered set goes into the new one:
// linked where it can be, else copied.
void CarryOver(const fs::path& from, const fs::path& to) {
  std::error_code error;
  for (fs::directory_iterator it(from, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().u8string();
    if (IsNumberedName(name)) continue;
    const fs::path target = to / it->path().filename();
    std::error_code link_error;
    if (it->is_regular_file() && !it->is_symlink()) {
      fs::create_hard_link(it->path(), target, link_error);
      if (!link_error) continue;
    }
    fs::copy(it->path(), target,
             fs::copy_options::recursive | fs::copy_options::copy_symlinks,
             error);
    if (error) Fail(it->path(), error);
  }
  if (error) Fail(from, error);
}

// A fresh folder beside `place`, on its file system, so that renames
// between the two are moves of names only.
fs::path MakeStaging(const fs::path& place) {
  return fs::u8path(
      CurrentFileSystem().MakeUniqueFolder(
          (place.parent_path() / ".rovivar-files-").u8string()));
}

}  // namespace

std::vector<std::string> NumberedFiles(const std::string& album) {
  const fs::path files = fs::u8path(album) / "Files";
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator it(files, error);
  if (error == std::errc::no_such_file_or_directory) return names;
  for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().u8string();
    if (IsNumberedName(name)) names.push_back(name);
  }
  if (error) Fail(files, error);
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
    const long na = std::atol(a.c_str()), nb = std::atol(b.c_str());
    return na != nb ? na < nb : a < b;
  });
  return names;
}

struct AlbumFilesReplacement::Staged {
  fs::path files;  // where Files is, its link followed
  bool had_files = false;
  fs::path staging;
  // Folders made here, deepest last, removed again on failure.
  std::vector<fs::path> created;
  bool swapped = false;

  fs::path fresh() const { return staging / "Files"; }

  void CreateFolder(const fs::path& folder) {
    std::error_code error;
    if (fs::create_directory(folder, error)) created.push_back(folder);
    if (error) Fail(folder, error);
  }

  void Ready(const fs::path& root) {
    std::vector<fs::path> missing;
    std::error_code error;
    for (fs::path up = root; !up.empty() && !fs::exists(up, error);
         up = up.parent_path()) {
      if (up == up.parent_path()) break;
      missing.push_back(up);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
      CreateFolder(*it);
    }
    files = root / "Files";
    const fs::file_status status = fs::status(files, error);
    had_files = fs::exists(status);
    if (had_files && !fs::is_directory(status)) {
      throw FileError(files.u8string(), "Not a directory");
    }
    // Files may be a link to a folder elsewhere: the new set goes there.
    if (had_files) {
      files = fs::canonical(files, error);
      if (error) Fail(root / "Files", error);
    }
    const fs::path cd = root / "CD";
    if (!fs::is_directory(cd, error)) CreateFolder(cd);
    staging = MakeStaging(files);
  }

  void Write(const std::vector<AlbumEntry>& entries) {
    std::error_code error;
    fs::create_directory(fresh(), error);
    if (error) Fail(fresh(), error);
    for (size_t k = 0; k < entries.size(); ++k) {
      const std::string stem = std::to_string(k);
      if (!entries[k].bitmap.empty()) {
        WriteFile(fresh() / (stem + ".bmp"), entries[k].bitmap);
      }
      if (entries[k].wave) {
        WriteFile(fresh() / (stem + ".wav"), *entries[k].wave);
      }
    }
    if (had_files) CarryOver(files, fresh());
  }

  // Swaps the new set in; called again, swaps the old one back.
  void Swap() {
    if (had_files) {
      ExchangeFolders(fresh().u8string(), files.u8string());
    } else {
      std::error_code error;
      if (swapped) {
        fs::rename(files, fresh(), error);
      } else {
        fs::rename(fresh(), files, error);
      }
      if (error) Fail(files, error);
    }
    swapped = !swapped;
  }

  // Removes what Ready made; the failure at hand is the one to report.
  void Undo() {
    std::error_code error;
    if (!staging.empty()) fs::remove_all(staging, error);
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
      fs::remove(*it, error);
    }
  }
};

AlbumFilesReplacement::AlbumFilesReplacement(
    const std::vector<std::string>& albums) {
  try {
    for (const std::string& album : albums) {
      staged_.emplace_back();
      staged_.back().Ready(fs::u8path(album));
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
                    back.reason() + "): the earlier one is in " +
                    album.staging.u8string();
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
  for (Staged& album : done) {
    std::error_code error;
    fs::remove_all(album.staging, error);
    if (error) Fail(album.staging, error);
  }
}

void ReplaceAlbumFiles(const std::string& album,
                       const std::vector<AlbumEntry>& entries) {
  AlbumFilesReplacement({album}).Commit({entries});
}

}  // namespace rovivar
