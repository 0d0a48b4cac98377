// The whole conversion behind the window's button: finds the pictures,
// writes the cue sheet, one track file a picture and the filler track.
#ifndef ROVIVAR_ALBUM_ALBUM_RUN_H_
#define ROVIVAR_ALBUM_ALBUM_RUN_H_

#include <functional>
#include <optional>
#include <string>

#include "album/album.h"
#include "platform/file.h"

namespace rovivar {

class FileSystem;

// What a run reports while it works, in order; each front (the window's
// caption, the command line) puts the events into its own words.
class RunStatus {
 public:
  virtual ~RunStatus() = default;
  // Before each probe of the scan, with the pictures found so far.
  virtual void Probing(int found) = 0;
  virtual void ScanFinished(int picture_count) = 0;
  virtual void TrackBegun(int track_index, int picture_count) = 0;
  // The last file is written.
  virtual void Finished() = 0;
};

struct AlbumOutcome {
  bool finished = false;
  int picture_count = 0;
  // For a failed run: the track it was making, none when it failed before
  // its first (creating the cue sheet); and the file that failed and why,
  // none when memory ran out.
  std::optional<int> failed_index;
  std::optional<FileError> error;
};

// The scan: how many consecutive pictures 0.bmp, 1.bmp, ... in the
// album's Files a run uses, 98 at the most. `probing`, when given,
// is told before each probe how many were found so far.
int CountPictures(FileSystem& files, const Album& album,
                  const std::function<void(int found)>& probing = nullptr);

// Reads the album's Files and writes its CD, which must exist, through
// `files`. A failure stops the run where it is, closes its files
// and leaves on disk what was written. Its files fail with FileError and memory
// with bad_alloc; the outcome holds either, and nothing else is thrown.
AlbumOutcome AlbumRun(FileSystem& files, const Album& album, RunStatus& status);

}  // namespace rovivar

#endif  // ROVIVAR_ALBUM_ALBUM_RUN_H_
