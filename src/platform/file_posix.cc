// The file layer over POSIX descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file.h"

namespace rovivar {

const char kPathSeparator = '/';
const bool kFileNamesIgnoreCase = false;

namespace {

constexpr intptr_t kClosed = -1;

[[noreturn]] void ThrowErrno(const std::string& path) {
  throw FileError(path, std::strerror(errno));
}

// O_NONBLOCK keeps a FIFO from hanging the open; it changes nothing for
// the regular files that are accepted.
int OpenRegularForReading(const std::string& path, std::string* why_not) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *why_not = std::strerror(errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    *why_not = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    *why_not = "Is a directory";
  } else if (!S_ISREG(st.st_mode)) {
    *why_not = "Not a regular file";
  } else {
    return fd;
  }
  ::close(fd);
  return -1;
}

}  // namespace

bool FileExists(const std::string& path) {
  std::string why_not;
  int fd = OpenRegularForReading(path, &why_not);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

InputFile::InputFile(const std::string& path) : path_(path) {
  std::string why_not;
  handle_ = OpenRegularForReading(path, &why_not);
  if (handle_ < 0) throw FileError(path, why_not);
}

InputFile::~InputFile() {
  if (handle_ != kClosed) ::close(static_cast<int>(handle_));
}

size_t InputFile::ReadAt(uint64_t offset, uint8_t* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(static_cast<int>(handle_), bytes + done, size - done,
                        static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(path_);
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

void InputFile::Close() {
  if (handle_ == kClosed) return;
  int fd = static_cast<int>(handle_);
  handle_ = kClosed;
  if (::close(fd) != 0) ThrowErrno(path_);
}

OutputFile::OutputFile(const std::string& path, Existing existing)
    : path_(path) {
  const int emptied = existing == Existing::kEmptied ? O_TRUNC : 0;
  handle_ =
      ::open(path.c_str(), O_WRONLY | O_CREAT | emptied | O_CLOEXEC, 0666);
  if (handle_ < 0) ThrowErrno(path);
}

OutputFile::~OutputFile() {
  if (handle_ != kClosed) ::close(static_cast<int>(handle_));
}

void OutputFile::Write(const uint8_t* bytes, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(static_cast<int>(handle_), bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(path_);
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
}

void OutputFile::SetSize(uint64_t size) {
  if (::ftruncate(static_cast<int>(handle_), static_cast<off_t>(size)) != 0) {
    ThrowErrno(path_);
  }
}

void OutputFile::Close() {
  if (handle_ == kClosed) return;
  int fd = static_cast<int>(handle_);
  handle_ = kClosed;
  if (::close(fd) != 0) ThrowErrno(path_);
}

}  // namespace rovivar
