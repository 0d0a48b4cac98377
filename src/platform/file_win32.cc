// The file layer over Win32 handles, with wide-character paths so that
// any folder name works.
#include <windows.h>
#include <winioctl.h>

#include "platform/file.h"
#include "platform/unicode_win32.h"

namespace rovivar {

const char kPathSeparator = '\\';
const bool kFileNamesIgnoreCase = true;

namespace {

// INVALID_HANDLE_VALUE as the integer the handle is kept in.
constexpr intptr_t kClosed = -1;

HANDLE AsHandle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

[[noreturn]] void ThrowLastError(const std::string& path) {
  throw FileError(path, SystemMessage(GetLastError()));
}

// Folders do not open without backup semantics, so they fail here too.
HANDLE OpenRegularForReading(const std::string& path) {
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    SetLastError(ERROR_BAD_FILE_TYPE);
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

}  // namespace

bool FileExists(const std::string& path) {
  HANDLE h = OpenRegularForReading(path);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

InputFile::InputFile(const std::string& path)
    : path_(path),
      handle_(reinterpret_cast<intptr_t>(OpenRegularForReading(path))) {
  if (handle_ == kClosed) ThrowLastError(path);
}

InputFile::~InputFile() {
  if (handle_ != kClosed) CloseHandle(AsHandle(handle_));
}

size_t InputFile::ReadAt(uint64_t offset, uint8_t* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    OVERLAPPED at = {};
    const uint64_t position = offset + done;
    at.Offset = DWORD(position);
    at.OffsetHigh = DWORD(position >> 32);
    DWORD n = 0;
    const DWORD want =
        DWORD(size - done < 0x40000000 ? size - done : 0x40000000);
    if (!ReadFile(AsHandle(handle_), bytes + done, want, &n, &at)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      ThrowLastError(path_);
    }
    if (n == 0) break;
    done += n;
  }
  return done;
}

void InputFile::Close() {
  if (handle_ == kClosed) return;
  HANDLE h = AsHandle(handle_);
  handle_ = kClosed;
  if (!CloseHandle(h)) ThrowLastError(path_);
}

OutputFile::OutputFile(const std::string& path, Existing existing)
    : path_(path) {
  const DWORD disposition =
      existing == Existing::kEmptied ? CREATE_ALWAYS : OPEN_ALWAYS;
  handle_ = reinterpret_cast<intptr_t>(
      CreateFileW(Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                  disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (handle_ == kClosed) ThrowLastError(path);
}

OutputFile::~OutputFile() {
  if (handle_ != kClosed) CloseHandle(AsHandle(handle_));
}

void OutputFile::Write(const uint8_t* bytes, size_t size) {
  while (size > 0) {
    DWORD n = 0;
    const DWORD want = DWORD(size < 0x40000000 ? size : 0x40000000);
    if (!WriteFile(AsHandle(handle_), bytes, want, &n, nullptr)) {
      ThrowLastError(path_);
    }
    bytes += n;
    size -= n;
  }
}

void OutputFile::SetSize(uint64_t size) {
  // Sparse, so that NTFS does not write the zeros out. A volume without
  // sparse files refuses, and the length is set all the same.
  DWORD unused = 0;
  DeviceIoControl(AsHandle(handle_), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0,
                  &unused, nullptr);
  // SetEndOfFile cuts at the file pointer; put the pointer back after, so
  // that later writes append where they would have, as on POSIX.
  LARGE_INTEGER here = {}, end;
  end.QuadPart = LONGLONG(size);
  if (!SetFilePointerEx(AsHandle(handle_), LARGE_INTEGER{}, &here,
                        FILE_CURRENT) ||
      !SetFilePointerEx(AsHandle(handle_), end, nullptr, FILE_BEGIN) ||
      !SetEndOfFile(AsHandle(handle_)) ||
      !SetFilePointerEx(AsHandle(handle_), here, nullptr, FILE_BEGIN)) {
    ThrowLastError(path_);
  }
}

void OutputFile::Close() {
  if (handle_ == kClosed) return;
  HANDLE h = AsHandle(handle_);
  handle_ = kClosed;
  if (!CloseHandle(h)) ThrowLastError(path_);
}

}  // namespace rovivar
