// The album window: the program a desktop user starts to see, arrange and
// make an album. One implementation per toolkit, each a thin view over
// AlbumModel.
#ifndef ROVIVAR_ALBUM_WINDOW_ALBUM_WINDOW_H_
#define ROVIVAR_ALBUM_WINDOW_ALBUM_WINDOW_H_

#include <string>
#include <vector>

#include "env/env.h"

namespace rovivar {

class ClipPlayer;

// The window's title before the album's name: "Rovivar Album — NAME".
constexpr char kAlbumWindowTitle[] = "Rovivar Album";

struct AlbumWindowStart {
  // The album to open; empty: the one opened last, else none, and the
  // window says how to start.
  std::string album;
  // Photos, sounds and folders to add at the end once it shows.
  std::vector<std::string> opened;
  // Where the window keeps what it remembers; empty: nowhere.
  std::string memory_path;
};

// Shows the window and handles its events until it is closed; returns
// the exit status.
int RunAlbumWindow(const Env& env, ClipPlayer& player,
                   const AlbumWindowStart& start);

}  // namespace rovivar

#endif  // ROVIVAR_ALBUM_WINDOW_ALBUM_WINDOW_H_
