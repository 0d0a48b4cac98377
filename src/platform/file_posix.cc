// Files over POSIX descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/native_file_system.h"

namespace rovivar {

// Opens, reads, writes and probes files through POSIX calls. An open yields a raw descriptor,
// which a reader or writer object then owns through a Descriptor; that also keeps the path and the
// kind of failure, so a call that fails later can still throw a FileError naming the file. The
// cause travels in errno, so it has to be read before another call changes it. Probe instead
// returns what it finds, failures included, in a FileStatus.
const char kPathSeparator = '/';
const bool kFileNamesIgnoreCase = false;

std::string SystemReason(const std::error_code& error) {
  return error.message();
}

namespace {

using Kind = FileError::Kind;

// Fixed words, since a refusal by file type follows calls that succeeded and left no errno to
// translate. Opening and probing share them, so both give the same reason.
constexpr char kFolderReason[] = "Is a directory";
constexpr char kNotRegularReason[] = "Not a regular file";

// A missing name, or a file where a folder on its way should be, is not
// there; any other failure is of the given kind.
[[noreturn]] void ThrowErrno(const std::string& path, Kind kind) {
  const int error = errno;
  if (error == ENOENT || error == ENOTDIR) kind = Kind::kNotThere;
  throw FileError(path, std::strerror(error), kind);
}

// A descriptor closed once: by Close, which reports a failure as `kind`,
// or else by the destructor, which drops it.
class Descriptor {
 public:
  Descriptor(const std::string& path, int fd, Kind kind)
      : path_(path), fd_(fd), kind_(kind) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int fd() const { return fd_; }
  // Reads errno, so it must come straight after the call that failed.
  [[noreturn]] void Fail() const { ThrowErrno(path_, kind_); }
  void Close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    // Forgotten before the close: if that fails and Fail throws, neither the destructor nor a
    // second Close may close the number again, as it may by then belong to another open file.
    fd_ = -1;
    if (::close(fd) != 0) Fail();
  }

 private:
  const std::string path_;
  int fd_;
  const Kind kind_;
};

class PosixReadableFile final : public ReadableFile {
 public:
  PosixReadableFile(const std::string& path, int fd)
      : file_(path, fd, Kind::kNotRead) {}

  size_t ReadAt(uint64_t offset, uint8_t* bytes, size_t size) override {
    size_t done = 0;
    // pread may return less than asked: for 100 bytes at offset 50, a first read of 60 leaves 40
    // to fetch from offset 110.
    while (done < size) {
      ssize_t n = ::pread(file_.fd(), bytes + done, size - done,
                          static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        file_.Fail();
      }
      // The end of the file: the count returned is then short, or 0 when the offset was already at
      // or past the end.
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
    return done;
  }

  uint64_t Size() override {
    struct stat st;
    if (::fstat(file_.fd(), &st) != 0) file_.Fail();
    return static_cast<uint64_t>(st.st_size);
  }

  void Close() override { file_.Close(); }

 private:
  Descriptor file_;
};

class PosixWritableFile final : public WritableFile {
 public:
  PosixWritableFile(const std::string& path, int fd)
      : file_(path, fd, Kind::kNotWritten) {}

  void Write(const uint8_t* bytes, size_t size) override {
    while (size > 0) {
      ssize_t n = ::write(file_.fd(), bytes, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        file_.Fail();
      }
      // A write may take only part: if 4 of 10 bytes go out, the next round writes the other 6.
      // The descriptor's own offset moves along, so successive calls follow one another.
      bytes += n;
      size -= static_cast<size_t>(n);
    }
  }

  void SetSize(uint64_t size) override {
    // Leaves the write offset where it was; a file that grows reads as zeros in the new part.
    if (::ftruncate(file_.fd(), static_cast<off_t>(size)) != 0) file_.Fail();
  }

  void Close() override { file_.Close(); }

 private:
  Descriptor file_;
};

// O_NONBLOCK keeps a FIFO from hanging the open; it changes nothing for
// the regular files that are accepted.
int OpenRegularForReading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) ThrowErrno(path, Kind::kNotRead);
  struct stat st;
  // A folder opens read-only without an error, so the type has to be checked. Asking the
  // descriptor, not the path, checks the very file that will be read.
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    // The close may have changed errno, which ThrowErrno reads.
    errno = error;
    ThrowErrno(path, Kind::kNotRead);
  }
  if (S_ISREG(st.st_mode)) return fd;
  ::close(fd);
  throw FileError(path, S_ISDIR(st.st_mode) ? kFolderReason : kNotRegularReason,
                  Kind::kNotAFile);
}

FileType TypeOf(mode_t mode) {
  if (S_ISREG(mode)) return FileType::kFile;
  if (S_ISDIR(mode)) return FileType::kFolder;
  if (S_ISBLK(mode)) return FileType::kDevice;
  return FileType::kOther;
}

}  // namespace

std::unique_ptr<ReadableFile> NativeFileSystem::OpenForReading(
    const std::string& path) {
  return std::make_unique<PosixReadableFile>(path, OpenRegularForReading(path));
}

std::unique_ptr<WritableFile> NativeFileSystem::OpenForWriting(
    const std::string& path, Existing existing) {
  // Without O_TRUNC an existing file keeps its bytes, and writing starts over them from offset 0.
  const int emptied = existing == Existing::kEmptied ? O_TRUNC : 0;
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | emptied | O_CLOEXEC, 0666);
  if (fd < 0) ThrowErrno(path, Kind::kNotWritten);
  return std::make_unique<PosixWritableFile>(path, fd);
}

FileStatus NativeFileSystem::Probe(const std::string& path) {
  FileStatus status;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    const int error = errno;
    status.type = error == ENOENT || error == ENOTDIR ? FileType::kMissing
                                                      : FileType::kUnknown;
    status.reason = std::strerror(error);
    // stat follows links and lstat does not, so a link found here is one whose target could not be
    // reached.
    status.broken_link = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    return status;
  }
  status.type = TypeOf(st.st_mode);
  if (status.type == FileType::kFile) {
    status.size = static_cast<uint64_t>(st.st_size);
    // Only an open tells whether this user may read it. The stat said
    // what it is, so no fstat: as many calls as an InputFile's open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      // The type stays kFile and the size stays set; the reason alone makes Opens() false.
      status.reason = std::strerror(errno);
    } else {
      ::close(fd);
    }
  } else {
    status.reason =
        status.type == FileType::kFolder ? kFolderReason : kNotRegularReason;
  }
  return status;
}

}  // namespace rovivar
