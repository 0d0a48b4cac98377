// rovivar-album: the album window. It opens the album its command line
// names, else the one opened last, else an empty window that says how to
// start; pictures and sounds named instead are added to that album.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "album_window/album_window.h"
#include "app/album_memory.h"
#include "env/default_env.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "player/clip_player.h"
#include "version.h"

namespace {

constexpr char kProgram[] = "rovivar-album";
constexpr int kUsageError = 2;

constexpr char kHelp[] =
    "Usage: rovivar-album [ALBUM | PHOTO...]\n"
    "Opens the album window on the folder ALBUM, which holds Files and CD,\n"
    "or on the album opened last. Photos and sounds named instead are\n"
    "added at the end of that album. In the window, photos dropped on the\n"
    "grid are added before the picture under the pointer, as rovivar-cli\n"
    "prepare makes them, and Make Album makes the CD image in CD.\n"
    "\n"
    "  -h, --help  show this help\n"
    "  --version   show the version\n";

// Help and version go to standard output: a full disk or a closed pipe
// is a failure.
int Print(const char* text) {
  if (std::fputs(text, stdout) == EOF || std::fflush(stdout) == EOF) {
    const std::string reason =
        rovivar::SystemReason(std::error_code(errno, std::generic_category()));
    std::fprintf(stderr, "%s: standard output: %s\n", kProgram, reason.c_str());
    return 1;
  }
  return 0;
}

int Usage(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n%s: Run with --help for more.\n", kProgram,
               message.c_str(), kProgram);
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  rovivar::AlbumWindowStart start;
  const rovivar::DefaultEnv env;
  rovivar::FileSystem& files = env.env().files;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "-h" || argument == "--help") return Print(kHelp);
    if (argument == "--version") {
      return Print(
          (std::string(kProgram) + " " + ROVIVAR_VERSION + "\n").c_str());
    }
    if (argument.empty() || argument == "--") continue;
    if (argument[0] == '-') return Usage("unknown option " + argument);
    const rovivar::FileStatus status = files.Probe(argument);
    if (status.type == rovivar::FileType::kFolder && argc == 2) {
      start.album = argument;
    } else if (status.type == rovivar::FileType::kMissing) {
      std::fprintf(stderr, "%s: %s: %s\n", kProgram, argument.c_str(),
                   status.reason.c_str());
      return 1;
    } else {
      start.opened.push_back(argument);
    }
  }
  start.memory_path = rovivar::AlbumMemoryPath(std::getenv("XDG_CONFIG_HOME"),
                                               std::getenv("HOME"));
  // ALSA's default device: the desktop's sound server, or what the user's
  // ALSA configuration names.
  const std::unique_ptr<rovivar::ClipPlayer> player =
      rovivar::MakeAlsaClipPlayer("default");
  return rovivar::RunAlbumWindow(env.env(), *player, start);
}
