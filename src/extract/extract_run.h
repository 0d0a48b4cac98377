// An album's Files written back from its tracks: each picture as prepare
// writes pictures and each track's samples byte for byte as its clip, so
// that make of the new album gives the very image the tracks came from.
#ifndef ROVIVAR_EXTRACT_EXTRACT_RUN_H_
#define ROVIVAR_EXTRACT_EXTRACT_RUN_H_

#include <string>
#include <vector>

#include "extract/track_readback.h"
#include "reader/track_source.h"

namespace rovivar {

struct ExtractOutcome {
  // The numbered pictures and clips album/Files holds already when not
  // forced to replace them; nothing was then read or written.
  std::vector<std::string> present;
  // Every track read, in order (see ReadBackTracks).
  std::vector<TrackReport> tracks;
  // Whether album/Files now holds the extracted set: only when every
  // picture track gave its picture.
  bool written = false;
};

// Reads every picture track of `source` and, when all of them give their
// pictures, makes album/Files hold k.bmp (EncodePictureBitmap) and k.wav
// (the 176,400 samples the track carries, with no header: the album takes
// a clip's bytes as they are) for each, all or nothing, beside an empty
// CD where there was none. Without `force` an album whose Files holds
// numbered pictures or clips is left alone. Throws FileError when Files
// cannot be listed or written; it is then as it was.
ExtractOutcome ExtractAlbum(TrackSource& source, const std::string& album,
                            bool force);

}  // namespace rovivar

#endif  // ROVIVAR_EXTRACT_EXTRACT_RUN_H_
