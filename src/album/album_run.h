// The whole conversion behind the window's button: finds the pictures,
// writes the cue sheet, one track file a picture and the filler track.
#ifndef ROVIVAR_ALBUM_ALBUM_RUN_H_
#define ROVIVAR_ALBUM_ALBUM_RUN_H_

#include <functional>
#include <string>

namespace rovivar {

// Receives each progress text of a run in turn.
using ProgressSink = std::function<void(const std::string& text)>;

// The text a run reports for the number n: a space, then n.
std::string ProgressText(int n);

struct AlbumOutcome {
  bool finished = false;
  int picture_count = 0;
  // For a failed run: the message the user is shown, and what failed and
  // why ("path: reason").
  std::string message;
  std::string cause;
};

// Reads ProgramFolder/Files and writes ProgramFolder/CD, which must
// exist. Reports the scan's counts, then each track's index, then
// "Done!". A failure stops the run where it is, closes its files and
// leaves on disk what was written.
AlbumOutcome AlbumRun(const std::string& program_folder,
                      const ProgressSink& progress);

}  // namespace rovivar

#endif  // ROVIVAR_ALBUM_ALBUM_RUN_H_
