// What the platform's file system does alike everywhere, over the
// standard library's.
#include "platform/native_file_system.h"

#include <filesystem>

namespace rovivar {
namespace {

namespace fs = std::filesystem;

using Kind = FileError::Kind;

// What a listed name is, its link followed. The entry knows what the
// listing said of a name that is no link, so only a link costs a stat.
FileType TypeOf(const fs::directory_entry& entry) {
  // A link whose target is gone may come back as an error or as a plain "does not exist"; the
  // check on the code below and the exists call at the end make both kMissing.
  std::error_code unknown;
  if (entry.is_regular_file(unknown)) return FileType::kFile;
  if (entry.is_directory(unknown)) return FileType::kFolder;
  if (entry.is_block_file(unknown)) return FileType::kDevice;
  if (unknown) {
    return unknown == std::errc::no_such_file_or_directory ? FileType::kMissing
                                                           : FileType::kUnknown;
  }
  return entry.exists(unknown) ? FileType::kOther : FileType::kMissing;
}

}  // namespace

std::string NotAFolderReason() {
  return SystemReason(std::make_error_code(std::errc::not_a_directory));
}

// The comparison is with a portable condition, so the platform's own codes for a missing name
// match as well.
void ThrowFileError(const std::string& path, const std::error_code& error,
                    FileError::Kind kind) {
  if (error == std::errc::no_such_file_or_directory) kind = Kind::kNotThere;
  throw FileError(path, SystemReason(error), kind);
}

FileSystem& PlatformFileSystem() {
  static NativeFileSystem native;
  return native;
}

std::vector<FolderEntry> NativeFileSystem::ListFolder(const std::string& path) {
  std::vector<FolderEntry> entries;
  std::error_code error;
  // A failed step also ends the loop, and the entries gathered so far are then dropped for a
  // throw: a caller gets the whole listing or none.
  for (fs::directory_iterator it(fs::u8path(path), error), end;
       !error && it != end; it.increment(error)) {
    FolderEntry& entry = entries.emplace_back();
    entry.name = it->path().filename().u8string();
    std::error_code unknown;  // a name that does not stat is kUnknown
    // Asked of the name itself, while the type follows the link: a dangling link is listed with
    // link true and type kMissing.
    entry.link = it->is_symlink(unknown);
    entry.type = TypeOf(*it);
  }
  if (!error) return entries;
  if (error == std::errc::not_a_directory) {
    ThrowFileError(path, error, Kind::kNotAFolder);
  }
  ThrowFileError(path, error, Kind::kNotRead);
}

bool NativeFileSystem::MakeFolder(const std::string& path) {
  std::error_code error;
  // A folder that is there already is no error but returns false. Only the last part is made, so
  // the parent must exist.
  const bool made = fs::create_directory(fs::u8path(path), error);
  if (error) ThrowFileError(path, error, Kind::kNotWritten);
  return made;
}

bool NativeFileSystem::Remove(const std::string& path) {
  std::error_code error;
  // A missing name returns false without an error; a folder that still holds something throws.
  const bool removed = fs::remove(fs::u8path(path), error);
  if (error) ThrowFileError(path, error, Kind::kNotWritten);
  return removed;
}

void NativeFileSystem::RemoveAll(const std::string& path) {
  std::error_code error;
  // A missing path counts as done. A failure partway leaves what was removed before it gone.
  fs::remove_all(fs::u8path(path), error);
  if (error) ThrowFileError(path, error, Kind::kNotWritten);
}

void NativeFileSystem::Rename(const std::string& from, const std::string& to) {
  std::error_code error;
  // ExchangeFolders relies on a failure being thrown here: that is its cue to move the folder it
  // put aside back.
  fs::rename(fs::u8path(from), fs::u8path(to), error);
  if (error) ThrowFileError(to, error, Kind::kNotWritten);
}

void NativeFileSystem::LinkOrCopy(const std::string& from,
                                  const std::string& to) {
  const fs::path source = fs::u8path(from), target = fs::u8path(to);
  std::error_code error;
  // The link itself is looked at, not its target, so a link skips the hard link and is copied as a
  // link below. A hard-linked file shares its content with the source: writing in place through
  // one name changes both.
  if (fs::is_regular_file(fs::symlink_status(source, error))) {
    fs::create_hard_link(source, target, error);
    if (!error) return;
  }
  // Folders, links and files that would not link, as across two file systems, are copied. No
  // option allows overwriting, so a file already at the target is an error.
  error.clear();
  fs::copy(source, target,
           fs::copy_options::recursive | fs::copy_options::copy_symlinks,
           error);
  if (error) ThrowFileError(from, error, Kind::kNotWritten);
}

std::string NativeFileSystem::Canonical(const std::string& path) {
  std::error_code error;
  const fs::path canonical = fs::canonical(fs::u8path(path), error);
  if (error) ThrowFileError(path, error, Kind::kNotRead);
  return canonical.u8string();
}

bool NativeFileSystem::SameFile(const std::string& a, const std::string& b) {
  std::error_code unknown;
  // A path that cannot be looked up gives false, not a throw.
  return fs::equivalent(fs::u8path(a), fs::u8path(b), unknown);
}

}  // namespace rovivar
