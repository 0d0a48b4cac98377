// Reads a track back: the picture and the samples it carries, and every
// way in which its bytes depart from the layout that the track writer
// lays out.
#ifndef ROVIVAR_ALBUM_TRACK_DECODER_H_
#define ROVIVAR_ALBUM_TRACK_DECODER_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "album/album.h"
#include "album/track_format.h"

namespace rovivar {

// A disc holds audio in sectors of 2,352 bytes, 588 sample frames of 4
// bytes each; a track read back from one is padded with zeros to a whole
// number of sectors.
constexpr size_t kSectorBytes = 2'352;
constexpr size_t kSampleFrameBytes = 4;
constexpr size_t kPaddedTrackBytes =
    (kTrackBytes + kSectorBytes - 1) / kSectorBytes * kSectorBytes;
static_assert(kPaddedTrackBytes == 787'920);

// A drive reads a track shifted by its read offset, a whole number of
// sample frames: the decoder looks this far either way for the frames, and
// a source gives this many bytes around a track where it has them.
constexpr int64_t kMaxShiftSampleFrames = 3'000;
constexpr size_t kTrackMarginBytes = kMaxShiftSampleFrames * kSampleFrameBytes;

// A track's bytes as a source gives them: the track itself and, when the
// source has them, bytes around it (the pregap before, what follows after),
// so that a track shifted by a drive's read offset can still be read whole.
struct TrackBytes {
  std::vector<uint8_t> bytes;
  size_t start = 0;   // where the track begins within `bytes`
  size_t length = 0;  // the track's length as the source gives it
};

// Where a track's bytes come from, which says what size to expect and
// whether frames that stand off the track's start are a finding.
enum class TrackOrigin {
  kTrackFile,  // a track file as make writes it: 787,220 bytes, unshifted
  kReadBack,   // a disc or a one-file image: 787,920 bytes, maybe shifted
};

enum class TrackContent {
  kFrames,    // frames were found: the picture and the samples they carry
  kAllZero,   // every byte is zero, as in the filler
  kNoFrames,  // neither: not a track of this format
};

// One departure from the layout. Offsets count bytes from the track's
// start as the source gives it (TrackBytes::start), negative before it.
enum class TrackFindingKind {
  // `count` is the length the source gives, `expected` the length the
  // origin calls for (787,220, or 787,920 read back), `offset` the smaller.
  kSize,
  // Track files only: frame 1 begins at `offset`, not at the start.
  kShift,
  // Bytes of the track that the source does not hold, from `offset`, `count`
  // of them; their samples read as silence. At most one before the bytes
  // and one after.
  kMissingBytes,
  // Frame `frame` (1 to 60) has `count` wrong marker bytes, the first at
  // `offset`.
  kMarkers,
  // `count` frames with intact markers carry a picture other than the
  // majority's; the first is `frame`, its first differing byte at `offset`.
  kPictureDiffers,
  // No value has more than half of the intact frames at `count` of the
  // picture's bytes; the first of them lies at `offset` in frame 1.
  kPictureUndecided,
  // The zero tail (with its sector padding, read back) is not zero from
  // `offset` on.
  kZeroTail,
};

struct TrackFinding {
  TrackFindingKind kind;
  int frame = 0;
  int64_t offset = 0;
  uint64_t count = 0;
  uint64_t expected = 0;
};

struct TrackSummary {
  int frames_found = 0;      // more than half of their marker bytes right
  int frames_intact = 0;     // every marker byte there and right
  int frames_differing = 0;  // intact frames off the majority's picture
  bool picture_decided = false;
  // Where frame 1 begins relative to the track's start, in bytes and in
  // sample frames: positive when the frames come later than the start.
  int64_t shift_bytes = 0;
  int64_t shift_sample_frames = 0;
};

struct DecodedTrack {
  TrackContent content = TrackContent::kNoFrames;
  // The picture by majority over the intact frames (where undecided, the
  // first intact frame's byte), and every sample as the frames carry it.
  // Meaningful for kFrames only.
  PictureBytes picture{};
  SampleBuffer samples{};
  TrackSummary summary;
  // In the order of the kinds above, frames in order; for kAllZero none,
  // for kNoFrames at most a kSize.
  std::vector<TrackFinding> findings;
};

// Decodes a track of a few MB held whole. The frames are found by their
// markers, at the start or within kMaxShiftSampleFrames of it, where the
// most marker bytes of all 60 frames are right. Bytes around the track are
// taken only as far as that shift reaches past its start or its end. Any
// input is safe, and the time is linear in the bytes.
DecodedTrack DecodeTrack(const TrackBytes& track, TrackOrigin origin);

}  // namespace rovivar

#endif  // ROVIVAR_ALBUM_TRACK_DECODER_H_
