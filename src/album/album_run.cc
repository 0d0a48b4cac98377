#include "album/album_run.h"

#include <memory>
#include <new>

#include "album/album.h"
#include "album/cue_sheet.h"
#include "album/track_file.h"
#include "platform/file.h"

namespace rovivar {
int CountPictures(FileSystem& files, const Album& album,
                  const std::function<void(int found)>& probing) {
  int found = 0;
  while (found < kMaxPictures) {
    if (probing) probing(found);
    if (!FileExists(files, album.PicturePath(found))) break;
    ++found;
  }
  return found;
}

AlbumOutcome AlbumRun(FileSystem& files, const Album& album,
                      RunStatus& status) {
  AlbumOutcome outcome;
  const int picture_count =
      CountPictures(files, album, [&](int found) { status.Probing(found); });
  const int last_index = picture_count - 1;
  outcome.picture_count = picture_count;
  status.ScanFinished(picture_count);

  // The track being made: none before the track loop.
  std::optional<int> current;
  bool failed = true;
  try {
    // Everything a run owns for its whole length; nothing outlives it.
    auto track = std::make_unique<TrackWorkspace>();
    CueSheet cue_sheet(files, album);
    int k = 0;
    for (; k <= last_index; ++k) {
      current = k;
      status.TrackBegun(k, picture_count);
      cue_sheet.WriteCueEntry(k);
      WriteTrackFile(files, album, k, *track);
    }
    current = k;
    cue_sheet.WriteCueEntry(k);
    cue_sheet.Close();
    WriteFillerTrack(files, album, k, last_index);
    failed = false;
  } catch (const FileError& error) {
    outcome.error = error;
  } catch (const std::bad_alloc&) {
    // The 32-bit window program can run out of address space; that must
    // end the run like any failure, not unwind through the window system.
  }
  if (failed) {
    outcome.failed_index = current;
    return outcome;
  }
  status.Finished();
  outcome.finished = true;
  return outcome;
}

}  // namespace rovivar
