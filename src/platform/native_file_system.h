// The platform's own file system, for the platform layer's files alone:
// the parts every platform does alike are in native_file_system.cc, the
// rest in one file per platform.
#ifndef ROVIVAR_PLATFORM_NATIVE_FILE_SYSTEM_H_
#define ROVIVAR_PLATFORM_NATIVE_FILE_SYSTEM_H_

#include <system_error>

#include "platform/file_system.h"

namespace rovivar {

class NativeFileSystem final : public FileSystem {
 public:
  // file_<platform>.cc
  std::unique_ptr<ReadableFile> OpenForReading(
      const std::string& path) override;
  std::unique_ptr<WritableFile> OpenForWriting(const std::string& path,
                                               Existing existing) override;
  FileStatus Probe(const std::string& path) override;
  // folder_swap_<platform>.cc
  std::string MakeUniqueFolder(const std::string& prefix) override;
  bool ExchangeFoldersAtOnce(const std::string& a,
                             const std::string& b) override;
  // room_<platform>.cc
  Room RoomIn(const std::string& folder) override;
  // program_path_<platform>.cc
  std::string ProgramPath() override;
  // file_lock_<platform>.cc
  LockAttempt LockFile(const std::string& path, LockMode mode) override;

  // native_file_system.cc
  std::vector<FolderEntry> ListFolder(const std::string& path) override;
  bool MakeFolder(const std::string& path) override;
  bool Remove(const std::string& path) override;
  void RemoveAll(const std::string& path) override;
  void Rename(const std::string& from, const std::string& to) override;
  void LinkOrCopy(const std::string& from, const std::string& to) override;
  std::string Canonical(const std::string& path) override;
  bool SameFile(const std::string& a, const std::string& b) override;
};

// The one byte a lock file's lock covers: far past what a holder records,
// so that on Windows, where a locked byte cannot be read either, the
// record stays readable to those the lock keeps out.
constexpr uint64_t kLockedByte = uint64_t(1) << 30;

// How much of a lock file those it keeps out read: more than any record.
constexpr size_t kLockRecordLimit = 4096;

// The FileError for `error` at `path`: a missing name is kNotThere, else
// `kind`.
[[noreturn]] void ThrowFileError(const std::string& path,
                                 const std::error_code& error,
                                 FileError::Kind kind);

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_NATIVE_FILE_SYSTEM_H_
