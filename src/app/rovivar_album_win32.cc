// rovivar-album.exe: the album window on Windows. It opens the folder its
// command line names, which is what Explorer passes for a folder dropped
// on the program's icon; otherwise the album beside the executable, as
// rovivar.exe does, with any photos and sounds dropped on the icon added
// at its end.
#include <windows.h>
// After windows.h, whose types they use.
#include <shlobj.h>

#include <string>

#include "album_window/album_window.h"
#include "app/program_folder.h"
#include "env/default_env.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/unicode_win32.h"
#include "player/clip_player.h"

namespace {

// %APPDATA%\Rovivar\album-window: the user's own, whichever folder the
// program is kept in, and never beside a program under Program Files.
std::string MemoryPath() {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, folder)))
    return "";
  return rovivar::JoinPath(
      rovivar::JoinPath(rovivar::Narrow(folder), "Rovivar"), "album-window");
}

}  // namespace

int main(int argc, char** argv) {
  const rovivar::DefaultEnv env;
  rovivar::FileSystem& files = env.env().files;
  const rovivar::ProgramStart program =
      rovivar::ReadCommandLine(files, argc, argv);
  if (program.folder.empty()) {
    MessageBoxW(nullptr, rovivar::Widen(program.text).c_str(),
                rovivar::Widen(rovivar::kAlbumWindowTitle).c_str(),
                MB_OK | MB_ICONERROR);
    return program.exit_status;
  }
  rovivar::AlbumWindowStart start;
  start.album = program.folder;
  start.opened = program.opened;
  if (program.opened.size() == 1 &&
      files.Probe(program.opened.front()).type == rovivar::FileType::kFolder) {
    start.album = program.opened.front();
    start.opened.clear();
  }
  start.memory_path = MemoryPath();
  const std::unique_ptr<rovivar::ClipPlayer> player =
      rovivar::MakeWaveOutClipPlayer();
  return rovivar::RunAlbumWindow(env.env(), *player, start);
}
