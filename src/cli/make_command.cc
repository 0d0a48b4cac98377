// `make [FOLDER]`: the album maker itself, as the window's button runs it.
#include <memory>

#include "album/album.h"
#include "album/album_run.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/finding_text.h"
#include "cli/make_progress.h"

namespace rovivar {

int MakeAlbum(const std::string& folder) {
  AlbumOutcome outcome;
  {
    ProgressLine line(stderr, ProgressOnOneLine());
    MakeProgress progress(line);
    outcome = AlbumRun(folder, progress);
  }
  if (!outcome.finished) {
    Message(outcome.message + "\n" + outcome.cause);
    return kExitFailed;
  }
  Print("wrote " + std::to_string(outcome.picture_count) +
        (outcome.picture_count == 1 ? " picture track" : " picture tracks") +
        " and the filler track " + TrackPath(folder, outcome.picture_count));
  Print("cue sheet: " + CueSheetPath(folder));
  // What the image leaves out or gets wrong is no failure of the run: it
  // is told, and the status stays.
  WarnAboutFiles(folder);
  return kExitDone;
}

Command AddMakeCommand(CLI::App& cli) {
  CLI::App* make = cli.add_subcommand(
      "make",
      "Makes the CD image of FOLDER/Files/0.bmp, 1.bmp, ... and their clips "
      "0.wav, 1.wav, ... in FOLDER/CD, which must exist.");
  auto folder = std::make_shared<std::string>(".");
  make->add_option("FOLDER", *folder,
                   "the album's folder (default: the current folder)")
      ->check(kNotEmpty);
  return {make, [folder] { return MakeAlbum(ProgramFolderForm(*folder)); }};
}

}  // namespace rovivar
