// Locks on files as Linux keeps them: open file description locks
// (F_OFD_SETLK), which belong to the open file rather than to the process.
// So a second lock in the same process meets the first as another
// process's would, and closing some other descriptor of the file, as a
// read of it does, keeps the lock; the system lets it go with the last
// descriptor, when the process dies too.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/native_file_system.h"

namespace rovivar {
namespace {

using Kind = FileError::Kind;

[[noreturn]] void ThrowErrno(const std::string& path, int error, Kind kind) {
  if (error == ENOENT || error == ENOTDIR) kind = Kind::kNotThere;
  throw FileError(path, std::strerror(error), kind);
}

// A holder that removes the file does so while it still holds the lock:
// one that opened the file before then and locks it after finds its name
// gone or given to another file, and tries again.
constexpr int kLockTries = 8;

class PosixFileLock final : public FileLock {
 public:
  PosixFileLock(const std::string& path, int fd, LockMode mode)
      : path_(path), fd_(fd), mode_(mode) {}
  ~PosixFileLock() override {
    if (fd_ < 0) return;
    // Best effort: a record left behind names a holder that no lock backs,
    // and the next holder writes over it.
    if (mode_ == LockMode::kExclusive) {
      [[maybe_unused]] const int emptied = ::ftruncate(fd_, 0);
    }
    ::close(fd_);
  }

  void Record(const std::string& text) override {
    // One write from the start, then the length: a shared holder writing
    // at the same time leaves one whole record first.
    if (::pwrite(fd_, text.data(), text.size(), 0) != ssize_t(text.size()) ||
        ::ftruncate(fd_, off_t(text.size())) != 0) {
      ThrowErrno(path_, errno, Kind::kNotWritten);
    }
  }

  void ReleaseAndRemove() override {
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
  }

 private:
  const std::string path_;
  int fd_;
  const LockMode mode_;
};

// Whether `fd` is still the file `path` names.
bool StillNamed(int fd, const std::string& path) {
  struct stat open_file, named;
  return ::fstat(fd, &open_file) == 0 && ::stat(path.c_str(), &named) == 0 &&
         open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

std::string ReadRecord(int fd) {
  std::string text(kLockRecordLimit, '\0');
  const ssize_t n = ::pread(fd, text.data(), text.size(), 0);
  text.resize(n > 0 ? size_t(n) : 0);
  return text;
}

}  // namespace

LockAttempt NativeFileSystem::LockFile(const std::string& path, LockMode mode) {
  for (int tries = 0; tries < kLockTries; ++tries) {
    // A link there, as an album from elsewhere may hold, is not followed:
    // the record would write over the file it leads to.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && errno == ELOOP) {
      throw FileError(path, "a symbolic link, which a lock does not follow",
                      Kind::kNotAFile);
    }
    if (fd < 0) ThrowErrno(path, errno, Kind::kNotWritten);
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(fd);
      throw FileError(path, "not a regular file, so no lock file",
                      Kind::kNotAFile);
    }
    struct flock range = {};
    range.l_type = mode == LockMode::kShared ? F_RDLCK : F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = off_t(kLockedByte);
    range.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
      const int error = errno;
      if (error != EAGAIN && error != EACCES) {
        ::close(fd);
        ThrowErrno(path, error, Kind::kNotWritten);
      }
      LockAttempt held;
      held.holder = ReadRecord(fd);
      ::close(fd);
      return held;
    }
    if (StillNamed(fd, path)) {
      LockAttempt taken;
      taken.lock = std::make_unique<PosixFileLock>(path, fd, mode);
      return taken;
    }
    ::close(fd);
  }
  throw FileError(path, "its lock file keeps being replaced",
                  Kind::kNotWritten);
}

}  // namespace rovivar
