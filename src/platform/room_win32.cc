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

}  // namespace

Room NativeFileSystem::RoomIn(const std::string& folder) {
  const std::wstring wide = Widen(folder);
  ULARGE_INTEGER free_to_caller;
  if (!GetDiskFreeSpaceExW(wide.c_str(), &free_to_caller, nullptr, nullptr)) {
    ThrowLastError(folder);
  }
  // The volume's root, which GetVolumeInformationW asks for.
  std::vector<wchar_t> root(wide.size() + MAX_PATH + 1);
  DWORD flags = 0, sectors_a_cluster = 0, sector_bytes = 0, unused = 0;
  if (!GetVolumePathNameW(wide.c_str(), root.data(), DWORD(root.size())) ||
      !GetVolumeInformationW(root.data(), nullptr, 0, nullptr, nullptr, &flags,
                             nullptr, 0) ||
      !GetDiskFreeSpaceW(root.data(), &sectors_a_cluster, &sector_bytes,
                         &unused, &unused)) {
    ThrowLastError(folder);
  }
  Room room;
  room.free_bytes = free_to_caller.QuadPart;
  room.block_bytes = uint64_t(sectors_a_cluster) * sector_bytes;
  // The track writer marks its files sparse; FAT refuses, and the length
  // is written out.
  room.sparse = (flags & FILE_SUPPORTS_SPARSE_FILES) != 0;
  return room;
}

}  // namespace rovivar
