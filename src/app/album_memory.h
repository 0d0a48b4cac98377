// What the album window remembers between runs: the album last opened, the
// window's place and size, and the fit chosen for photos. Kept as lines
// "key=value" in the user's configuration folder.
#ifndef ROVIVAR_APP_ALBUM_MEMORY_H_
#define ROVIVAR_APP_ALBUM_MEMORY_H_

#include <string>

namespace rovivar {

class FileSystem;

struct AlbumMemory {
  std::string last_album;  // empty: none yet
  // The window's place and size in pixels; 0 wide: never saved.
  int x = 0, y = 0, width = 0, height = 0;
  std::string fit;  // a fit's name as prepare --fit takes it
};

// The memory's file: $XDG_CONFIG_HOME/rovivar/album-window, where that is
// an absolute path, else $HOME/.config/rovivar/album-window; empty when
// neither is set.
std::string AlbumMemoryPath(const char* xdg_config_home, const char* home);

// What the file holds; an empty memory when it is not there. Lines it
// does not know are passed over, so that a newer program's file reads.
// Throws FileError when it is there but does not read.
AlbumMemory ReadAlbumMemory(FileSystem& files, const std::string& path);

// Writes the memory whole or not at all, making its folder when missing.
// Throws FileError.
void WriteAlbumMemory(FileSystem& files, const std::string& path,
                      const AlbumMemory& memory);

}  // namespace rovivar

#endif  // ROVIVAR_APP_ALBUM_MEMORY_H_
