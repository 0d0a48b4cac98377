// What check finds in an album: typed values, which the command line puts
// into words. Each kind has its own constructor and fields.
#ifndef ROVIVAR_CHECK_FINDING_H_
#define ROVIVAR_CHECK_FINDING_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "album/track_decoder.h"
#include "check/make_room.h"
#include "sound/sound_probe.h"

namespace rovivar {

// An error: make fails or refuses (a picture or clip that is there would
// be left off the disc, or the disc would hold no picture), or the image
// cannot be burned as it is. A warning: the disc is made, but not as the
// files suggest (a stale image among them).
enum class Severity { kWarning, kError };

enum class FindingKind {
  // The album's folders.
  kNoFilesFolder,        // the album is empty
  kFilesFolderUnlisted,  // names make does not count cannot be looked for
  kNoCdFolder,           // make fails
  kNoRoom,               // CD's file system has no room for the image
  // The pictures.
  kNoPictures,         // Files holds no picture 0.bmp nor any other
  kPictureMissing,     // picture `index` is missing, pictures past it are
                       // left out
  kPictureUnreadable,  // it is there but does not open, so the album ends
                       // before it
  kPicturesPastLast,   // pictures above the last one an album has
  kPictureRefused,     // the loader refuses it: make refuses the album
  kNameCase,           // the file differs only in case from the name make
                       // looks for
  kNameZeros,          // the file is the name make looks for with its
                       // number written with leading zeros
  // The clips.
  kClipUnreadable,   // there but does not open: the track is silent
  kClipNotPlayable,  // not what plays as meant: noise
  kClipCut,          // runs past 4 seconds; the track carries only the
                     // first bytes of the file
  kClipsLeftOut,     // clips without a picture in the album
  // The image in CD; a track's index is 0 for CD/0.bin.
  kCueSheetUnusable,    // VEDA.cue does not read as a cue sheet
  kCueSheetByCase,      // it names track files in other letter case: made
                        // where names ignore case
  kStaleCueSheet,       // it differs from the one make would write now
  kTrackFileMissing,    // the file of a track is not there
  kTrackFileUnusable,   // it does not read or is short
  kTrackDamaged,        // the decoder finds it damaged
  kTrackNoFrames,       // the file holds no frames
  kStaleTrack,          // a well formed track that differs from the one make
                        // would write now: the first such
  kFillerSize,          // the filler is not the length it should be
  kFillerNotZero,       // the filler holds a nonzero byte
  kTracksUnnamed,       // track files in CD that the cue sheet does not name
  kTracksWithoutSheet,  // track files in CD, and no cue sheet
  // The album's folder, Files or CD.
  kLeftover,  // a file or folder a run that was interrupted left half
              // written
};

// One finding, made by the constructor of its kind, which takes just the
// fields that kind has; a field a kind does not have reads as empty or
// zero. `file` is relative to the album's folder: "Files/5.bmp",
// "CD/3.bin".
class Finding {
 public:
  // `reason`: the system's.
  static Finding NoFilesFolder(std::string file, std::string reason);
  static Finding FilesFolderUnlisted(std::string file, std::string reason);
  static Finding NoCdFolder(std::string file, std::string reason);
  static Finding NoRoom(std::string file, MakeRoom room);

  static Finding NoPictures(std::string file);
  // `numbers`: the pictures past `index` that are left out.
  static Finding PictureMissing(std::string file, int index,
                                std::vector<int> numbers);
  static Finding PictureUnreadable(std::string file, int index,
                                   std::string reason,
                                   std::vector<int> numbers);
  static Finding PicturesPastLast(std::string file, std::vector<int> numbers);
  static Finding PictureRefused(std::string file, int index,
                                std::string reason);
  static Finding NameCase(std::string file, int index, std::string looked_for);
  static Finding NameZeros(std::string file, int index, std::string looked_for);

  static Finding ClipUnreadable(std::string file, int index,
                                std::string reason);
  static Finding ClipNotPlayable(std::string file, int index,
                                 SoundFormat sound);
  static Finding ClipCut(std::string file, int index, SoundFormat sound,
                         uint64_t clip_bytes);
  static Finding ClipsLeftOut(std::string file, std::vector<int> numbers);

  static Finding CueSheetUnusable(std::string file, std::string reason);
  // `numbers`: the tracks named in other letter case.
  static Finding CueSheetByCase(std::string file, std::vector<int> numbers);
  // The picture tracks the sheet names, and those make would write now.
  static Finding StaleCueSheet(std::string file, int sheet_tracks,
                               int make_tracks);
  static Finding TrackFileMissing(std::string file, int index);
  static Finding TrackFileUnusable(std::string file, int index,
                                   std::string reason);
  static Finding TrackDamaged(std::string file, int index, TrackFinding track);
  static Finding TrackNoFrames(std::string file, int index,
                               uint64_t track_bytes);
  static Finding StaleTrack(std::string file, int index);
  // `room`: what a make takes, where the filler is short, as a make that
  // met a full disk leaves it.
  static Finding FillerSize(std::string file, int index, uint64_t filler_bytes,
                            uint64_t expected_bytes,
                            std::optional<MakeRoom> room);
  static Finding FillerNotZero(std::string file, int index, uint64_t offset);
  // `numbers`: the tracks' files, `total_bytes` in all.
  static Finding TracksUnnamed(std::string file, std::vector<int> numbers,
                               uint64_t total_bytes);
  static Finding TracksWithoutSheet(std::string file, std::vector<int> numbers,
                                    uint64_t total_bytes);
  static Finding Leftover(std::string file);

  FindingKind kind() const { return kind_; }
  Severity severity() const { return severity_; }
  const std::string& file() const { return file_; }

  // The picture's, clip's or track's index; -1 for a kind without one.
  int index() const { return index_; }
  const std::vector<int>& numbers() const { return numbers_; }
  const std::string& reason() const { return reason_; }
  const std::string& looked_for() const { return looked_for_; }
  const SoundFormat& sound() const { return sound_; }
  uint64_t clip_bytes() const { return clip_bytes_; }
  int sheet_tracks() const { return sheet_tracks_; }
  int make_tracks() const { return make_tracks_; }
  const TrackFinding& track() const { return track_; }
  uint64_t track_bytes() const { return track_bytes_; }
  uint64_t filler_bytes() const { return filler_bytes_; }
  uint64_t expected_bytes() const { return expected_bytes_; }
  uint64_t offset() const { return offset_; }
  uint64_t total_bytes() const { return total_bytes_; }
  const std::optional<MakeRoom>& room() const { return room_; }

 private:
  Finding(FindingKind kind, std::string file, int index = -1);
  // The shapes several kinds share: one field `reason`, one field
  // `numbers`, or track files and their bytes.
  static Finding WithReason(FindingKind kind, std::string file, int index,
                            std::string reason);
  static Finding WithNumbers(FindingKind kind, std::string file, int index,
                             std::vector<int> numbers);
  static Finding WithTrackFiles(FindingKind kind, std::string file,
                                std::vector<int> numbers, uint64_t total_bytes);

  FindingKind kind_;
  Severity severity_;
  std::string file_;
  int index_;
  std::vector<int> numbers_;
  std::string reason_;
  std::string looked_for_;
  SoundFormat sound_;
  uint64_t clip_bytes_ = 0;
  int sheet_tracks_ = 0;
  int make_tracks_ = 0;
  TrackFinding track_{};
  uint64_t track_bytes_ = 0;
  uint64_t filler_bytes_ = 0;
  uint64_t expected_bytes_ = 0;
  uint64_t offset_ = 0;
  uint64_t total_bytes_ = 0;
  std::optional<MakeRoom> room_;
};

}  // namespace rovivar

#endif  // ROVIVAR_CHECK_FINDING_H_
