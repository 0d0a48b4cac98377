// `make [FOLDER]`: the album maker itself, as the window's button runs it,
// after a check that keeps it from making a disc that would leave out
// what Files holds, and from starting what it cannot finish.
#include <memory>
#include <vector>

#include "album/album.h"
#include "album/album_run.h"
#include "album/run_failure.h"
#include "check/make_check.h"
#include "cli/album_hold.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/finding_text.h"
#include "cli/make_progress.h"

namespace rovivar {
namespace {

bool HasError(const std::vector<Finding>& findings) {
  for (const Finding& finding : findings) {
    if (finding.severity() == Severity::kError) return true;
  }
  return false;
}

void Tell(const std::vector<Finding>& findings) {
  for (const Finding& finding : findings) Message(FindingLine(finding));
}

// The window's message, then what failed and why; the filler, which has
// no picture, by its own name.
std::string RunFailure(const Album& album, const AlbumOutcome& outcome) {
  if (!outcome.error) return RunFailureMessage(outcome) + "\nout of memory";
  const FileError& error = *outcome.error;
  if (error.path() == album.TrackPath(outcome.picture_count)) {
    return "make stopped writing the filler track " + error.path() + ": " +
           error.reason();
  }
  return RunFailureMessage(outcome) + "\n" + error.what();
}

}  // namespace

int MakeAlbum(const Env& env, const Album& album) {
  const std::unique_ptr<AlbumLock> lock =
      HoldAlbum(env, album, AlbumAccess::kChange, "make");
  if (!lock) return kExitFailed;
  return MakeLockedAlbum(env, album);
}

bool PassesMakeCheck(const Env& env, const Album& album, FilesCheck& files) {
  // Every picture loads, every clip opens and CD's disk has room: what the
  // run would otherwise meet part-way, over an image it then destroys.
  files = CheckBeforeMaking(env, album);
  if (!HasError(files.findings)) return true;
  Tell(files.findings);
  return false;
}

int MakeLockedAlbum(const Env& env, const Album& album) {
  FilesCheck files;
  if (!PassesMakeCheck(env, album, files)) {
    Message("nothing was written; put the errors above right first");
    return kExitFailed;
  }
  AlbumOutcome outcome;
  {
    ProgressLine line(stderr, ProgressOnOneLine());
    MakeProgress progress(line);
    outcome = AlbumRun(env.files, album, progress);
  }
  if (!outcome.finished) {
    Message(RunFailure(album, outcome));
    return kExitFailed;
  }
  Print("wrote " + std::to_string(outcome.picture_count) +
        (outcome.picture_count == 1 ? " picture track" : " picture tracks") +
        " and the filler track " + album.TrackPath(outcome.picture_count));
  Print("cue sheet: " + album.CueSheetPath());
  // What the image gets other than Files suggests is no failure of the
  // run: it is told after it, and the status stays.
  Tell(files.findings);
  return kExitDone;
}

Command AddMakeCommand(CLI::App& cli) {
  CLI::App* make = cli.add_subcommand(
      "make",
      "Makes the CD image of FOLDER/Files/0.bmp, 1.bmp, ... and their clips "
      "0.wav, 1.wav, ... in FOLDER/CD, which must exist. Makes nothing, and "
      "exits 1, when the disc would leave out a picture or clip that Files "
      "holds, or hold no picture, or when a picture does not load or the "
      "disk of FOLDER/CD has no room for the image.");
  auto album = std::make_shared<std::string>(".");
  make->add_option("FOLDER", *album,
                   "the album's folder (default: the current folder)")
      ->check(kNotEmpty);
  return {make, [album](const Env& env) {
            return MakeAlbum(env, Album(FolderForm(*album)));
          }};
}

}  // namespace rovivar
