// Files over Win32 handles, with wide-character paths so that any folder
// name works.
#include <windows.h>
#include <winioctl.h>

#include "platform/native_file_system.h"
#include "platform/unicode_win32.h"

namespace rovivar {

const char kPathSeparator = '\\';
const bool kFileNamesIgnoreCase = true;

std::string SystemReason(const std::error_code& error) {
  if (error.category() == std::system_category()) {
    return SystemMessage(DWORD(error.value()));
  }
  // The C library's numbers that files meet, as the system numbers them.
  static const struct {
    std::errc condition;
    DWORD code;
  } codes[] = {
      {std::errc::no_such_file_or_directory, ERROR_FILE_NOT_FOUND},
      {std::errc::permission_denied, ERROR_ACCESS_DENIED},
      {std::errc::file_exists, ERROR_FILE_EXISTS},
      {std::errc::not_a_directory, ERROR_DIRECTORY},
      {std::errc::directory_not_empty, ERROR_DIR_NOT_EMPTY},
      {std::errc::no_space_on_device, ERROR_DISK_FULL},
      {std::errc::filename_too_long, ERROR_FILENAME_EXCED_RANGE},
      {std::errc::read_only_file_system, ERROR_WRITE_PROTECT},
      {std::errc::device_or_resource_busy, ERROR_SHARING_VIOLATION},
      {std::errc::invalid_argument, ERROR_INVALID_PARAMETER},
      {std::errc::io_error, ERROR_GEN_FAILURE},
      {std::errc::broken_pipe, ERROR_BROKEN_PIPE},
  };
  for (const auto& known : codes) {
    if (error == known.condition) return SystemMessage(known.code);
  }
  return error.message();
}

namespace {

using Kind = FileError::Kind;

[[noreturn]] void ThrowLastError(const std::string& path, Kind kind) {
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
    kind = Kind::kNotThere;
  }
  throw FileError(path, SystemMessage(error), kind);
}

// A handle closed once: by Close, which reports a failure as `kind`, or
// else by the destructor, which drops it.
class Handle {
 public:
  Handle(const std::string& path, HANDLE handle, Kind kind)
      : path_(path), handle_(handle), kind_(kind) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE get() const { return handle_; }
  [[noreturn]] void Fail() const { ThrowLastError(path_, kind_); }
  void Close() {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    HANDLE h = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(h)) Fail();
  }

 private:
  const std::string path_;
  HANDLE handle_;
  const Kind kind_;
};

class Win32ReadableFile final : public ReadableFile {
 public:
  Win32ReadableFile(const std::string& path, HANDLE handle)
      : file_(path, handle, Kind::kNotRead) {}

  size_t ReadAt(uint64_t offset, uint8_t* bytes, size_t size) override {
    size_t done = 0;
    while (done < size) {
      OVERLAPPED at = {};
      const uint64_t position = offset + done;
      at.Offset = DWORD(position);
      at.OffsetHigh = DWORD(position >> 32);
      DWORD n = 0;
      const DWORD want =
          DWORD(size - done < 0x40000000 ? size - done : 0x40000000);
      if (!ReadFile(file_.get(), bytes + done, want, &n, &at)) {
        if (GetLastError() == ERROR_HANDLE_EOF) break;
        file_.Fail();
      }
      if (n == 0) break;
      done += n;
    }
    return done;
  }

  uint64_t Size() override {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file_.get(), &size)) file_.Fail();
    return uint64_t(size.QuadPart);
  }

  void Close() override { file_.Close(); }

 private:
  Handle file_;
};

class Win32WritableFile final : public WritableFile {
 public:
  Win32WritableFile(const std::string& path, HANDLE handle)
      : file_(path, handle, Kind::kNotWritten) {}

  void Write(const uint8_t* bytes, size_t size) override {
    while (size > 0) {
      DWORD n = 0;
      const DWORD want = DWORD(size < 0x40000000 ? size : 0x40000000);
      if (!WriteFile(file_.get(), bytes, want, &n, nullptr)) file_.Fail();
      bytes += n;
      size -= n;
    }
  }

  void SetSize(uint64_t size) override {
    const HANDLE h = file_.get();
    // Sparse, so that NTFS does not write the zeros out. A volume without
    // sparse files refuses, and the length is set all the same.
    DWORD unused = 0;
    DeviceIoControl(h, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &unused,
                    nullptr);
    // SetEndOfFile cuts at the file pointer; put the pointer back after,
    // so that later writes append where they would have, as on POSIX.
    LARGE_INTEGER here = {}, end;
    end.QuadPart = LONGLONG(size);
    if (!SetFilePointerEx(h, LARGE_INTEGER{}, &here, FILE_CURRENT) ||
        !SetFilePointerEx(h, end, nullptr, FILE_BEGIN) || !SetEndOfFile(h) ||
        !SetFilePointerEx(h, here, nullptr, FILE_BEGIN)) {
      file_.Fail();
    }
  }

  void Close() override { file_.Close(); }

 private:
  Handle file_;
};

// Folders do not open without backup semantics, so they fail here too.
HANDLE OpenRegularForReading(const std::string& path) {
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // A folder is refused as access denied: it is there, but no file.
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    const bool folder = attributes != INVALID_FILE_ATTRIBUTES &&
                        (attributes & FILE_ATTRIBUTE_DIRECTORY);
    SetLastError(error);
    ThrowLastError(path, folder ? Kind::kNotAFile : Kind::kNotRead);
  }
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    SetLastError(ERROR_BAD_FILE_TYPE);
    ThrowLastError(path, Kind::kNotAFile);
  }
  return h;
}

}  // namespace

std::unique_ptr<ReadableFile> NativeFileSystem::OpenForReading(
    const std::string& path) {
  return std::make_unique<Win32ReadableFile>(path, OpenRegularForReading(path));
}

std::unique_ptr<WritableFile> NativeFileSystem::OpenForWriting(
    const std::string& path, Existing existing) {
  const DWORD disposition =
      existing == Existing::kEmptied ? CREATE_ALWAYS : OPEN_ALWAYS;
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                         nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) ThrowLastError(path, Kind::kNotWritten);
  return std::make_unique<Win32WritableFile>(path, h);
}

FileStatus NativeFileSystem::Probe(const std::string& path) {
  FileStatus status;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard,
                            &data)) {
    const DWORD error = GetLastError();
    status.type = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                      ? FileType::kMissing
                      : FileType::kUnknown;
    status.reason = SystemMessage(error);
    return status;
  }
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    status.type = FileType::kFolder;
  } else {
    status.type = FileType::kFile;
    status.size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  }
  // Only an open tells whether it reads, and gives the words it fails
  // with: a folder fails too.
  try {
    OpenForReading(path)->Close();
  } catch (const FileError& error) {
    status.reason = error.reason();
  }
  return status;
}

}  // namespace rovivar
