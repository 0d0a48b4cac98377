// Where an album's tracks are read back from: a cue sheet and the files it
// names (the album's CD folder, or a one-file image), or a disc in a drive.
// Each source lists its tracks and gives their bytes with the margins
// around them that it has, so that a shifted track still reads whole.
#ifndef ROVIVAR_SOURCE_TRACK_SOURCE_H_
#define ROVIVAR_SOURCE_TRACK_SOURCE_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "album/track_decoder.h"

namespace rovivar {

// Read() holds a track whole: the album's tracks are under 1 MB, the
// filler runs to hundreds, and anything this long is streamed instead.
constexpr uint64_t kMaxReadBytes = 64 << 20;

// Stream() hands a track on in chunks of at most this many bytes, about
// 1 MiB: whole sectors, so that a disc reads on without going back.
constexpr size_t kStreamChunkBytes = 446 * kSectorBytes;

// Why a listed track's bytes cannot be had.
enum class TrackFault {
  kNone,
  kFileMissing,     // the file the cue sheet names is not there
  kFileUnreadable,  // it is there but does not open or read
  kFileShort,       // it ends before the track's INDEX positions say
  kDataTrack,       // a data track, not audio
};

struct TrackEntry {
  int number = 0;       // 1 for the first track
  std::string file;     // the file that holds the track, or the device
  uint64_t offset = 0;  // where the track starts in `file`, in bytes
  // Its bytes: to the next track's first INDEX in the same file (on a
  // disc, to the next pregap where the disc tells it, else the next
  // track), else to the end of the file or the disc.
  uint64_t length = 0;
  // The cue sheet names the file in other letter case ("0.BIN" for
  // 0.bin): a sheet made where file names ignore case, as on Windows.
  bool name_case_differs = false;
  TrackFault fault = TrackFault::kNone;
  std::string reason;  // for a fault, the system's reason or what is wrong
};

using ChunkSink = std::function<void(const uint8_t* bytes, size_t size)>;

// Gives memory for `size` bytes, for a track read with its margins.
using TrackRoom = std::function<uint8_t*(size_t size)>;

// Where a track lies in what was read: TrackBytes but for its bytes.
struct TrackPlace {
  size_t start = 0;
  size_t length = 0;
};

class TrackSource {
 public:
  virtual ~TrackSource() = default;

  // What the source was opened from: the cue sheet's path, or the device.
  virtual const std::string& name() const = 0;
  // Every track the source names, the faulty ones too.
  virtual const std::vector<TrackEntry>& tracks() const = 0;

  // Track i with up to kTrackMarginBytes on either side of it, from the
  // same file (one file a track has none) or the disc. Throws FileError
  // for a faulty entry (its reason), a failed read, or a track longer than
  // kMaxReadBytes.
  TrackBytes Read(size_t i) {
    TrackBytes read;
    const TrackPlace place = ReadInto(i, [&](size_t size) {
      read.bytes.resize(size);
      return read.bytes.data();
    });
    read.start = place.start;
    read.length = place.length;
    return read;
  }
  // The same into the memory `room` gives, asked once, for a caller that
  // keeps the bytes elsewhere.
  virtual TrackPlace ReadInto(size_t i, const TrackRoom& room) = 0;
  // Track i alone, in order, in chunks of at most kStreamChunkBytes,
  // without holding it whole. Throws FileError as Read does.
  virtual void Stream(size_t i, const ChunkSink& chunk) = 0;

  // The trouble that the last Read or Stream got past on a disc: read
  // errors, skipped sectors, dropped or doubled bytes put right. Always 0
  // for files.
  virtual int read_problems() const = 0;
};

// What a cue sheet is that is empty (or blanks alone), or names no track.
constexpr char kEmptyCueSheetReason[] = "not a cue sheet (empty)";
constexpr char kTracklessCueSheetReason[] = "not a cue sheet (no track)";

class FileSystem;

// The sources themselves, built into the reader module on Linux; each
// reads through `files`.

// Reads a cue sheet and looks for the files it names, relative to its
// folder; a name not there as written is matched without regard to letter
// case. Throws FileError for a cue sheet that is not there or does not
// read (the system's reason), or is not a cue sheet, an empty one or one
// that names no track among them. A file
// that is not there, does not read or is too short is a fault on its
// tracks' entries.
std::unique_ptr<TrackSource> NewCueSheetSource(FileSystem& files,
                                               const std::string& cue_path);

// Opens a disc in a drive, or a one-file image as a drive would read it (a
// cue sheet X.cue beside X.bin, whatever the sheet names), and reads its
// audio with error correction. Throws FileError.
std::unique_ptr<TrackSource> NewDiscSource(FileSystem& files,
                                           const std::string& device);

// An album folder (its CD/VEDA.cue), a block device (a drive) or a cue
// sheet. Throws FileError.
std::unique_ptr<TrackSource> NewTrackSource(FileSystem& files,
                                            const std::string& where);

}  // namespace rovivar

#endif  // ROVIVAR_SOURCE_TRACK_SOURCE_H_
