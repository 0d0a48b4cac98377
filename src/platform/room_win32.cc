// The room left on a Windows volume, and whether its files can be sparse.
#include <windows.h>

#include <vector>

#include "platform/native_file_system.h"
#include "platform/unicode_win32.h"

namespace rovivar {
namespace {

[[noreturn]] void ThrowLastError(const std::string& folder) {
  const DWORD error = GetLastError();
  throw FileError(folder, SystemMessage(error),
                  error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                      ? FileError::Kind::kNotThere
                      : FileError::Kind::kNotRead);
}

// The flags of the volume that holds `folder`, asked of the folder itself:
// asked by the volume's root, Wine reads the device for its label too.
DWORD VolumeFlags(const std::string& folder, const std::wstring& wide) {
  const HANDLE h = CreateFileW(
      wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) ThrowLastError(folder);
  DWORD flags = 0;
  const BOOL told = GetVolumeInformationByHandleW(h, nullptr, 0, nullptr,
                                                  nullptr, &flags, nullptr, 0);
  const DWORD error = GetLastError();
  CloseHandle(h);
  if (!told) {
    SetLastError(error);
    ThrowLastError(folder);
  }
  return flags;
}

}  // namespace

Room NativeFileSystem::RoomIn(const std::string& folder) {
  const std::wstring wide = Widen(folder);
  ULARGE_INTEGER free_to_caller;
  if (!GetDiskFreeSpaceExW(wide.c_str(), &free_to_caller, nullptr, nullptr)) {
    ThrowLastError(folder);
  }
  // The volume's root, which GetDiskFreeSpaceW asks for.
  std::vector<wchar_t> root(wide.size() + MAX_PATH + 1);
  DWORD sectors_a_cluster = 0, sector_bytes = 0, unused = 0;
  if (!GetVolumePathNameW(wide.c_str(), root.data(), DWORD(root.size())) ||
      !GetDiskFreeSpaceW(root.data(), &sectors_a_cluster, &sector_bytes,
                         &unused, &unused)) {
    ThrowLastError(folder);
  }
  Room room;
  room.free_bytes = free_to_caller.QuadPart;
  room.block_bytes = uint64_t(sectors_a_cluster) * sector_bytes;
  // The track writer marks its files sparse; FAT refuses, and the length
  // is written out.
  room.sparse = (VolumeFlags(folder, wide) & FILE_SUPPORTS_SPARSE_FILES) != 0;
  return room;
}

}  // namespace rovivar
