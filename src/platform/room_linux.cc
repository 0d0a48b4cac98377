// The room left on a Linux file system, and whether its files can be
// sparse.
#include <linux/magic.h>
#include <sys/statfs.h>

#include <cerrno>
#include <cstring>

#include "platform/native_file_system.h"

namespace rovivar {
namespace {

// The file systems Linux writes a file's length out on as zeros: FAT and
// exFAT have no sparse files. Every other one here keeps holes.
bool KeepsHoles(decltype(statfs::f_type) type) {
  return type != MSDOS_SUPER_MAGIC && type != EXFAT_SUPER_MAGIC;
}

}  // namespace

Room NativeFileSystem::RoomIn(const std::string& folder) {
  struct statfs st;
  if (::statfs(folder.c_str(), &st) != 0) {
    const int error = errno;
    throw FileError(folder, std::strerror(error),
                    error == ENOENT || error == ENOTDIR
                        ? FileError::Kind::kNotThere
                        : FileError::Kind::kNotRead);
  }
  Room room;
  // The blocks are counted in fragments, where the file system has them.
  const uint64_t block = st.f_frsize != 0 ? st.f_frsize : st.f_bsize;
  room.free_bytes = uint64_t(st.f_bavail) * block;
  room.block_bytes = block;
  room.sparse = KeepsHoles(st.f_type);
  return room;
}

}  // namespace rovivar
