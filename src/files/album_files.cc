#include "files/album_files.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/file.h"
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
  std::string pattern =
      (place.parent_path() / ".rovivar-files-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw FileError(place.parent_path().u8string(), std::strerror(errno));
  }
  return fs::path(pattern);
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

void ReplaceAlbumFiles(const std::string& album,
                       const std::vector<AlbumEntry>& entries) {
  const fs::path root = fs::u8path(album);
  std::error_code error;
  fs::create_directories(root, error);
  if (error) Fail(root, error);
  fs::path files = root / "Files";
  const fs::file_status status = fs::status(files, error);
  const bool had_files = fs::exists(status);
  if (had_files && !fs::is_directory(status)) {
    throw FileError(files.u8string(), "Not a directory");
  }
  // Files may be a link to a folder elsewhere: the new set goes there.
  if (had_files) {
    files = fs::canonical(files, error);
    if (error) Fail(root / "Files", error);
  }

  const fs::path staging = MakeStaging(files);
  const fs::path fresh = staging / "Files";
  try {
    fs::create_directory(fresh, error);
    if (error) Fail(fresh, error);
    for (size_t k = 0; k < entries.size(); ++k) {
      const std::string stem = std::to_string(k);
      WriteFile(fresh / (stem + ".bmp"), entries[k].bitmap);
      if (entries[k].wave) WriteFile(fresh / (stem + ".wav"), *entries[k].wave);
    }
    if (had_files) {
      CarryOver(files, fresh);
      ExchangeFolders(fresh.u8string(), files.u8string());
    } else {
      fs::rename(fresh, files, error);
      if (error) Fail(files, error);
    }
  } catch (const FileError&) {
    fs::remove_all(staging, error);  // the failure at hand is the one to report
    throw;
  }
  // The old Files now lies in the staging folder.
  fs::remove_all(staging, error);
  if (error) Fail(staging, error);

  const fs::path cd = root / "CD";
  fs::create_directory(cd, error);
  if (error) Fail(cd, error);
}

}  // namespace rovivar
