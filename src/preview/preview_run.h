// What a disc will show and play, read back from its tracks: the contact
// sheet of every picture track and, when asked, each track's sound as a
// wave file to listen to.
#ifndef ROVIVAR_PREVIEW_PREVIEW_RUN_H_
#define ROVIVAR_PREVIEW_PREVIEW_RUN_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "png/grey_png.h"
#include "source/track_readback.h"
#include "source/track_source.h"

namespace rovivar {

class FileSystem;

// The sound file of the track numbered `number` in the sounds folder:
// "track01.wav" for the first, named as a CD player counts the tracks.
std::string TrackSoundName(int number);

// The number of a name TrackSoundName gives ("track7.wav" too, and in any
// letter case where names ignore it); none for another name.
std::optional<int> TrackSoundNumber(const std::string& name);

// Where a preview goes.
struct PreviewPlace {
  std::string sheet;   // the sheet's path
  std::string sounds;  // the sounds folder, or empty for none
  // Write over a file at `sheet` that is not a PNG file, and replace the
  // track sounds the folder holds.
  bool force = false;
};

// Why a preview wrote nothing and read no track: what its place holds.
enum class PreviewRefusal {
  kNone,
  kSheetIsCueSheet,  // the sheet's path is the source's cue sheet
  kSheetIsTrack,     // it is the file of track `refused_track`
  kSheetNotPng,      // unforced: it is there and is no PNG file
  kSoundsHeld,       // unforced: the sounds folder holds `held` already
};

struct PreviewOutcome {
  PreviewRefusal refused = PreviewRefusal::kNone;
  int refused_track = 0;
  std::vector<std::string> held;  // by name
  // Every track's report (see ReadBackTracks).
  std::vector<TrackReport> tracks;
  // The numbers of the tracks whose sounds were written, in order.
  std::vector<int> sounds_written;
  // Forced, the track sounds the folder held that this preview has none
  // for, which are gone, by name.
  std::vector<std::string> sounds_removed;
  // The files that earlier previews, interrupted, had left half written
  // beside the sheet and the sounds, which are gone.
  size_t leftovers_removed = 0;
};

// Writes the contact sheet of the source's picture tracks to
// `place.sheet` through `files`, encoded by `encode_sheet` (EncodeGreyPng
// but in tests), a track that gives no picture as a crossed-out cell. With
// a sounds folder (made where missing), writes there the 176,400 samples
// of every track whose frames were found as an 8-bit mono 44,100 Hz wave,
// a track with an undecided picture too, since the disc still plays it.
// All or nothing: every file is written beside its name first and renamed
// into place once all are complete; nothing is written for a source
// of which no track can be read (AnyTrackRead).
//
// It never writes over what it reads: a sheet that is the source's cue
// sheet or one of its track files is refused, and, unless forced, one
// that is there and is not a PNG file, and a sounds folder that holds
// track sounds already; the outcome then says which, and nothing else.
// Throws FileError when a file cannot be written or the sheet cannot be
// encoded (the encoder's reason, with the sheet's path); the files there
// were are then as they were, and no new one is left, nor a sounds
// folder it made.
PreviewOutcome PreviewAlbum(FileSystem& files, TrackSource& source,
                            const PreviewPlace& place,
                            GreyPngEncoder encode_sheet);

}  // namespace rovivar

#endif  // ROVIVAR_PREVIEW_PREVIEW_RUN_H_
