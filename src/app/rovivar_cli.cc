// rovivar-cli: makes the album of a folder without a window, for scripts
// and machines without a display.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "album/album.h"
#include "album/album_run.h"
#include "app/cli_progress.h"

namespace {

// The status for a wrong command line, kept apart from the 1 that main returns for a run that
// failed, so that a script can tell the two.
constexpr int kUsageError = 2;

void Usage(std::FILE* out) {
  std::fputs(
      "Usage: rovivar-cli [FOLDER]\n"
      "Makes the CD image of the pictures FOLDER/Files/0.bmp, 1.bmp, ... and\n"
      "their clips 0.wav, 1.wav, ... in the folder FOLDER/CD, which must\n"
      "exist. FOLDER is the current folder when none is given.\n"
      "\n"
      "  --help     show this help\n"
      "  --version  show the version\n",
      out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // Only the first "--" is dropped. After it a name that starts with a dash is a folder: "--
    // --help" works on the folder "--help".
    if (!options_end && std::strcmp(arg, "--") == 0) {
      options_end = true;
    } else if (!options_end && std::strcmp(arg, "--help") == 0) {
      Usage(stdout);
      return 0;
    } else if (!options_end && std::strcmp(arg, "--version") == 0) {
      std::printf("rovivar-cli %s\n", ROVIVAR_VERSION);
      return 0;
    } else if (!options_end && arg[0] == '-' && arg[1] != '\0') {
      // A lone "-" does not come here: it has no second character and is taken as a folder's name.
      std::fprintf(stderr, "rovivar-cli: unknown option %s\n", arg);
      Usage(stderr);
      return kUsageError;
    } else if (!folder.empty()) {
      std::fprintf(stderr, "rovivar-cli: only one folder, not also %s\n", arg);
      Usage(stderr);
      return kUsageError;
    } else {
      folder = arg;
    }
  }
  // An empty argument ends here too, as an empty `folder` stands for none given.
  if (folder.empty()) folder = ".";

  // Progress goes to standard error, which leaves standard output to the closing summary.
  rovivar::CliProgress progress(stderr, isatty(STDERR_FILENO) == 1);
  const rovivar::AlbumOutcome outcome = rovivar::AlbumRun(
      folder, [&](const std::string& text) { progress.Show(text); });
  // Before any message, and for a failed run too: on a terminal the progress line is still open,
  // and the message would run on from it.
  progress.End();
  if (!outcome.finished) {
    std::fprintf(stderr, "%s\n%s\n", outcome.message.c_str(),
                 outcome.cause.c_str());
    return 1;
  }
  // Tracks are numbered from 0, so the picture count is also the filler's index: 3 pictures make
  // tracks 0 to 2, and the filler is track 3.
  std::printf("wrote %d picture %s and the filler track %s\ncue sheet: %s\n",
              outcome.picture_count,
              outcome.picture_count == 1 ? "track" : "tracks",
              rovivar::TrackPath(folder, outcome.picture_count).c_str(),
              rovivar::CueSheetPath(folder).c_str());
  return 0;
}
