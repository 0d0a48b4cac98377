// Locks on files as Windows keeps them: LockFileEx on a handle of the
// file, which belongs to that handle, so a second lock in the same
// process meets the first as another process's would; the system lets it
// go when the handle closes, when the process dies too. The file is
// opened without sharing its deletion, so no holder removes it while
// another has it open to lock.
#include <windows.h>

#include "platform/native_file_system.h"
#include "platform/unicode_win32.h"

namespace rovivar {
namespace {

using Kind = FileError::Kind;

[[noreturn]] void ThrowError(const std::string& path, DWORD error) {
  throw FileError(
      path, SystemMessage(error),
      error == ERROR_PATH_NOT_FOUND ? Kind::kNotThere : Kind::kNotWritten);
}

OVERLAPPED LockedRange() {
  OVERLAPPED range = {};
  range.Offset = DWORD(kLockedByte & 0xFFFFFFFFu);
  range.OffsetHigh = DWORD(kLockedByte >> 32);
  return range;
}

// From the start of the file.
bool MoveToStart(HANDLE handle) {
  LARGE_INTEGER start = {};
  return SetFilePointerEx(handle, start, nullptr, FILE_BEGIN);
}

class Win32FileLock final : public FileLock {
 public:
  Win32FileLock(const std::string& path, HANDLE handle, LockMode mode)
      : path_(path), handle_(handle), mode_(mode) {}
  ~Win32FileLock() override {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    // Best effort: a record left behind names a holder that no lock backs,
    // and the next holder writes over it.
    if (mode_ == LockMode::kExclusive && MoveToStart(handle_)) {
      SetEndOfFile(handle_);
    }
    CloseHandle(handle_);
  }

  void Record(const std::string& text) override {
    DWORD written = 0;
    if (!MoveToStart(handle_) ||
        !WriteFile(handle_, text.data(), DWORD(text.size()), &written,
                   nullptr) ||
        !SetEndOfFile(handle_)) {
      ThrowError(path_, GetLastError());
    }
  }

  void ReleaseAndRemove() override {
    CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    // Fails, and leaves the file, while another has it open.
    DeleteFileW(Widen(path_).c_str());
  }

 private:
  const std::string path_;
  HANDLE handle_;
  const LockMode mode_;
};

std::string ReadRecord(HANDLE handle) {
  std::string text(kLockRecordLimit, '\0');
  DWORD read = 0;
  if (!MoveToStart(handle) ||
      !ReadFile(handle, text.data(), DWORD(text.size()), &read, nullptr)) {
    read = 0;
  }
  text.resize(read);
  return text;
}

}  // namespace

LockAttempt NativeFileSystem::LockFile(const std::string& path, LockMode mode) {
  HANDLE handle = CreateFileW(Widen(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) ThrowError(path, GetLastError());
  OVERLAPPED range = LockedRange();
  const DWORD flags =
      LOCKFILE_FAIL_IMMEDIATELY |
      (mode == LockMode::kExclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  LockAttempt attempt;
  if (LockFileEx(handle, flags, 0, 1, 0, &range)) {
    attempt.lock = std::make_unique<Win32FileLock>(path, handle, mode);
    return attempt;
  }
  const DWORD error = GetLastError();
  if (error != ERROR_LOCK_VIOLATION) {
    CloseHandle(handle);
    ThrowError(path, error);
  }
  attempt.holder = ReadRecord(handle);
  CloseHandle(handle);
  return attempt;
}

}  // namespace rovivar
