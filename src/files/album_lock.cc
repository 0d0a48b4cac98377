#include "files/album_lock.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "files/made_folders.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/process.h"

namespace rovivar {
namespace {

// The record is a line a fact, "key: value"; a reader takes the keys it
// knows from the lines that end, so that one cut short or of another form
// gives what it can.
constexpr char kProgramKey[] = "program";
constexpr char kCommandKey[] = "command";
constexpr char kProcessKey[] = "process";
constexpr char kAccessKey[] = "access";
constexpr char kReadingValue[] = "read";
constexpr char kChangingValue[] = "change";
constexpr char kSeparator[] = ": ";

std::string RecordLine(const std::string& key, const std::string& value) {
  return key + kSeparator + value + "\n";
}

std::string HolderRecord(const LockOwner& owner, AlbumAccess access) {
  return RecordLine(kProgramKey, owner.program) +
         RecordLine(kCommandKey, owner.command) +
         RecordLine(kProcessKey, std::to_string(ProcessId())) +
         RecordLine(kAccessKey, access == AlbumAccess::kRead ? kReadingValue
                                                             : kChangingValue);
}

unsigned long ProcessNumber(const std::string& text) {
  char* end = nullptr;
  const unsigned long number = std::strtoul(text.c_str(), &end, 10);
  const bool digits = !text.empty() && text[0] >= '0' && text[0] <= '9';
  return digits && *end == '\0' ? number : 0;
}

AlbumHolder ReadHolder(const std::string& record) {
  AlbumHolder holder;
  size_t start = 0;
  for (size_t end; (end = record.find('\n', start)) != std::string::npos;
       start = end + 1) {
    const std::string line = record.substr(start, end - start);
    const size_t split = line.find(kSeparator);
    if (split == std::string::npos) continue;
    const std::string key = line.substr(0, split);
    const std::string value = line.substr(split + sizeof kSeparator - 1);
    if (key == kProgramKey) holder.owner.program = value;
    if (key == kCommandKey) holder.owner.command = value;
    if (key == kProcessKey) holder.process = ProcessNumber(value);
    if (key == kAccessKey && value == kReadingValue)
      holder.doing = AlbumHolder::Doing::kReading;
    if (key == kAccessKey && value == kChangingValue)
      holder.doing = AlbumHolder::Doing::kChanging;
  }
  return holder;
}

}  // namespace

std::string BusyWords(const std::string& folder, const AlbumHolder& holder) {
  std::string who = holder.owner.program;
  if (!holder.owner.command.empty()) {
    who += (who.empty() ? "" : " ") + holder.owner.command;
  }
  if (who.empty()) who = "another command";
  if (holder.process != 0) {
    who += " (process " + std::to_string(holder.process) + ")";
  }
  switch (holder.doing) {
    case AlbumHolder::Doing::kReading:
      return folder + " is being read by " + who;
    case AlbumHolder::Doing::kChanging:
      return folder + " is being changed by " + who;
    case AlbumHolder::Doing::kUnknown:
      break;
  }
  return folder + " is in use by " + who;
}

AlbumLock::AlbumLock() = default;

AlbumLock::AlbumLock(std::unique_ptr<FileLock> lock,
                     std::unique_ptr<MadeFolders> made)
    : lock_(std::move(lock)), made_(std::move(made)) {}

AlbumLock::~AlbumLock() {
  // The lock file alone keeps no folder this lock made: with it gone, an
  // empty folder goes too (MadeFolders), one that holds an album stays.
  if (made_ && lock_) lock_->ReleaseAndRemove();
}

AlbumLockAttempt LockAlbum(FileSystem& files, const Album& album,
                           AlbumAccess access, const LockOwner& owner) {
  std::unique_ptr<MadeFolders> made;
  if (access == AlbumAccess::kCreate &&
      !files.Probe(album.folder()).NameTaken()) {
    made = std::make_unique<MadeFolders>(files);
    made->Make(album.folder());
  } else if (files.Probe(album.folder()).type != FileType::kFolder) {
    // Nothing there to read or change: the command says so itself.
    return {std::make_unique<AlbumLock>(), std::nullopt};
  }
  const std::string path = JoinPath(album.folder(), kAlbumLockName);
  const LockMode mode =
      access == AlbumAccess::kRead ? LockMode::kShared : LockMode::kExclusive;
  LockAttempt attempt;
  try {
    attempt = files.LockFile(path, mode);
  } catch (const FileError& error) {
    // An album this user may not write to is still read, without a lock:
    // no lock file can be made there.
    if (access != AlbumAccess::kRead ||
        error.kind() != FileError::Kind::kNotWritten) {
      throw;
    }
    return {std::make_unique<AlbumLock>(), std::nullopt};
  }
  if (!attempt.lock) {
    AlbumHolder holder = ReadHolder(attempt.holder);
    // Only a writer keeps a reader out.
    if (mode == LockMode::kShared) holder.doing = AlbumHolder::Doing::kChanging;
    return {nullptr, holder};
  }
  try {
    attempt.lock->Record(HolderRecord(owner, access));
  } catch (const FileError&) {
    if (made) attempt.lock->ReleaseAndRemove();
    throw;
  }
  return {std::make_unique<AlbumLock>(std::move(attempt.lock), std::move(made)),
          std::nullopt};
}

}  // namespace rovivar
