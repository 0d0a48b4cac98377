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

// The FileError for `error` at `path`: a missing name is kNotThere, else
// `kind`.
[[noreturn]] void ThrowFileError(const std::string& path,
                                 const std::error_code& error,
                                 FileError::Kind kind);

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_NATIVE_FILE_SYSTEM_H_
