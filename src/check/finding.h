// What check finds in an album: typed values, which the command line puts
// into words. Each kind says which of the fields it sets.
#ifndef ROVIVAR_CHECK_FINDING_H_
#define ROVIVAR_CHECK_FINDING_H_

#include <cstdint>
#include <string>
#include <vector>

#include "album/track_decoder.h"
#include "sound/sound_probe.h"

namespace rovivar {

// An error: make fails or refuses (a picture or clip that is there would
// be left off the disc, or the disc would hold no picture), or the image
// cannot be burned as it is. A warning: the disc is made, but not as the
// files suggest (a stale image among them).
enum class Severity { kWarning, kError };

enum class FindingKind {
  // The album's folders; `reason` is the system's.
  kNoFilesFolder,        // the album is empty
  kFilesFolderUnlisted,  // names make does not count cannot be looked for
  kNoCdFolder,           // make fails
  // The pictures.
  kNoPictures,         // Files holds no picture 0.bmp nor any other
  kPictureMissing,     // `index` is missing; `numbers` past it are left out
  kPictureUnreadable,  // `index` is there but does not open (`reason`), so
                       // the album ends before it; `numbers` as above
  kPicturesPastLast,   // `numbers`: pictures above the last one an album has
  kPictureRefused,     // the loader refuses `index` (`reason`): make fails
  kNameCase,           // `file` differs only in case from `name`, which
                       // make looks for
  kNameZeros,          // `file` is `name`, which make looks for, with its
                       // number written with leading zeros
  // The clips.
  kClipUnreadable,   // `index` is there but does not open (`reason`): the
                     // track is silent
  kClipNotPlayable,  // `sound` is not what plays as meant: noise
  kClipCut,          // `sound` runs past 4 seconds; the track carries only
                     // the first bytes of the file's `size`
  kClipsLeftOut,     // `numbers`: clips without a picture in the album
  // The image in CD; `index` is a track's index (0 for CD/0.bin).
  kCueSheetUnusable,    // VEDA.cue does not read as a cue sheet (`reason`)
  kCueSheetByCase,      // it names the files of tracks `numbers` in other
                        // letter case: made where names ignore case
  kStaleCueSheet,       // it differs from the one make would write now;
                        // it names `size` picture tracks, make `expected`
  kTrackFileMissing,    // the file of track `index` is not there
  kTrackFileUnusable,   // it does not read or is short (`reason`)
  kTrackDamaged,        // the decoder's `track` finding
  kTrackNoFrames,       // the file holds no frames; `size` is its length
  kStaleTrack,          // a well formed track that differs from the one make
                        // would write now: the first such
  kFillerSize,          // the filler is `size` bytes, not `expected`
  kFillerNotZero,       // the filler holds a nonzero byte at `offset`
  kTracksUnnamed,       // `numbers`: track files in CD that the cue sheet
                        // does not name, `size` bytes in all
  kTracksWithoutSheet,  // `numbers`: track files in CD, `size` bytes in
                        // all, and no cue sheet
};

struct Finding {
  Finding(FindingKind kind, std::string file);

  FindingKind kind;
  Severity severity;
  // Relative to the album's folder: "Files/5.bmp", "CD/3.bin".
  std::string file;
  int index = -1;
  std::vector<int> numbers;
  std::string reason;
  std::string name;
  uint64_t size = 0;
  uint64_t expected = 0;
  uint64_t offset = 0;
  SoundFormat sound;
  TrackFinding track{};
};

}  // namespace rovivar

#endif  // ROVIVAR_CHECK_FINDING_H_
