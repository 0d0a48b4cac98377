#include "album/track_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <utility>

#include "album/zero_bytes.h"

namespace rovivar {
namespace {

// A frame's three runs of groups and the marker each carries: bytes
// first_marker_byte to 2 of every group in the run.
struct Run {
  size_t first_group;
  size_t groups;
  uint8_t marker;
  size_t first_marker_byte;
  constexpr size_t MarkerBytes() const { return 3 - first_marker_byte; }
};
constexpr Run kLeadIn{0, kLeadInGroups, kLeadInMarker, 0};
constexpr Run kPicture{kLeadInGroups, kPictureGroups, kPictureMarker, 2};
constexpr Run kLeadOut{kLeadInGroups + kPictureGroups, kLeadOutGroups,
                       kLeadOutMarker, 0};
constexpr Run kRuns[] = {kLeadIn, kPicture, kLeadOut};
constexpr size_t FrameMarkerBytes() {
  size_t bytes = 0;
  for (const Run& run : kRuns) bytes += run.groups * run.MarkerBytes();
  return bytes;
}
constexpr size_t kFrameMarkerBytes = FrameMarkerBytes();
static_assert(kFrameMarkerBytes == 5'620);

// A group is one sample frame, so a shift of whole sample frames keeps
// the groups whole.
static_assert(kGroupBytes == kSampleFrameBytes);
constexpr int64_t kGroup = kGroupBytes;
constexpr int64_t kMaxShiftGroups = kMaxShiftSampleFrames;

// A run's marker bytes compared a group at a time, as one 32-bit word in
// the machine's byte order, which keeps the loops free of branches.
class Marker {
 public:
  explicit Marker(const Run& run) : marker_bytes_(run.MarkerBytes()) {
    uint8_t mask[kGroupBytes] = {}, pattern[kGroupBytes] = {};
    for (size_t k = run.first_marker_byte; k < 3; ++k) {
      mask[k] = 0xFF;
      pattern[k] = run.marker;
    }
    std::memcpy(&mask_, mask, sizeof mask_);
    std::memcpy(&pattern_, pattern, sizeof pattern_);
  }

  // How many of the group's marker bytes are wrong.
  uint32_t Wrong(const uint8_t* group) const {
    uint32_t word;
    std::memcpy(&word, group, sizeof word);
    const uint32_t x = (word ^ pattern_) & mask_;
    // The top bit of each byte set where that byte of x is not zero, then
    // those bits added up in the top byte.
    const uint32_t nonzero = (((x & 0x7F7F7F7F) + 0x7F7F7F7F) | x) & 0x80808080;
    return ((nonzero >> 7) * 0x01010101) >> 24;
  }
  uint32_t Right(const uint8_t* group) const {
    return marker_bytes_ - Wrong(group);
  }
  // Whether every marker byte of `groups` groups from q is right, looked
  // at two groups a word.
  bool AllRight(const uint8_t* q, size_t groups) const {
    const uint64_t mask = uint64_t{mask_} << 32 | mask_;
    const uint64_t pattern = uint64_t{pattern_} << 32 | pattern_;
    uint64_t wrong = 0;
    size_t g = 0;
    for (; g + 2 <= groups; g += 2) {
      uint64_t word;
      std::memcpy(&word, q + g * kGroupBytes, sizeof word);
      wrong |= (word ^ pattern) & mask;
    }
    return wrong == 0 && (g == groups || Wrong(q + g * kGroupBytes) == 0);
  }

 private:
  uint32_t marker_bytes_;
  uint32_t mask_;
  uint32_t pattern_;
};

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && a < 0); }

// The bytes that may be read, base[lo, hi), base at the track's start.
struct Window {
  const uint8_t* base;
  int64_t lo;
  int64_t hi;

  const uint8_t* At(int64_t offset) const { return base + offset; }
  // The groups [first, last) of `count` laid out from `origin` on that lie
  // wholly within the window.
  std::pair<int64_t, int64_t> WholeGroups(int64_t origin, int64_t count) const {
    const int64_t first = -FloorDiv(origin - lo, kGroup);
    const int64_t last = FloorDiv(hi - origin, kGroup);
    return {std::clamp<int64_t>(first, 0, count),
            std::clamp<int64_t>(last, 0, count)};
  }
};

struct FrameTally {
  uint64_t right = 0;
  uint64_t wrong = 0;
  int64_t first_wrong = 0;
  bool whole = false;  // every group within the window
  bool Found() const { return 2 * right > kFrameMarkerBytes; }
  bool Intact() const { return whole && wrong == 0; }
};

struct Frames {
  std::array<FrameTally, kFramesPerTrack> tally;
  std::vector<size_t> intact;  // the intact frames' indices

  bool Perfect() const { return intact.size() == kFramesPerTrack; }
};

int64_t FrameOrigin(int64_t shift, size_t frame) {
  return shift + static_cast<int64_t>(frame * kFrameBytes);
}

// The offset of picture byte i in a frame laid out from `origin`.
int64_t PictureByteOffset(int64_t origin, size_t i) {
  return origin +
         static_cast<int64_t>((kLeadInGroups + i / 2) * kGroupBytes + i % 2);
}

// The picture that a frame laid out from `origin` carries.
void ReadPicture(const Window& w, int64_t origin, PictureBytes& picture) {
  const uint8_t* q = w.At(origin + kGroup * kLeadInGroups);
  for (size_t j = 0; j < kPictureGroups; ++j, q += kGroup) {
    picture[2 * j] = q[0];
    picture[2 * j + 1] = q[1];
  }
}

// Reads every frame laid out from `shift`: its markers, and its samples
// (silence where the window lacks them).
Frames ReadFrames(const Window& w, int64_t shift, SampleBuffer& samples) {
  Frames frames;
  for (size_t f = 0; f < kFramesPerTrack; ++f) {
    const int64_t origin = FrameOrigin(shift, f);
    const auto [a, b] = w.WholeGroups(origin, kFrameGroups);
    FrameTally& t = frames.tally[f];
    t.whole = a == 0 && b == static_cast<int64_t>(kFrameGroups);

    uint8_t* out = samples.data() + f * kFrameGroups;
    std::fill(out, out + a, kSilence);
    std::fill(out + b, out + kFrameGroups, kSilence);
    if (a < b) {
      const uint8_t* q = w.At(origin + kGroup * a);
      for (int64_t g = a; g < b; ++g, q += kGroup) out[g] = q[3];
    }

    for (const Run& run : kRuns) {
      const int64_t ra = std::max<int64_t>(a, run.first_group);
      const int64_t rb = std::min<int64_t>(b, run.first_group + run.groups);
      if (ra >= rb) continue;
      const Marker marker(run);
      const uint8_t* q = w.At(origin + kGroup * ra);
      const size_t groups = rb - ra;
      t.right += groups * run.MarkerBytes();
      if (marker.AllRight(q, groups)) continue;
      uint64_t wrong = 0;
      for (size_t g = 0; g < groups; ++g) wrong += marker.Wrong(q + kGroup * g);
      if (t.wrong == 0) {
        size_t g = 0;
        while (marker.Wrong(q + kGroup * g) == 0) ++g;
        size_t k = run.first_marker_byte;
        while (q[kGroup * g + k] == run.marker) ++k;
        t.first_wrong = origin + kGroup * (ra + g) + static_cast<int64_t>(k);
      }
      t.right -= wrong;
      t.wrong += wrong;
    }
    if (t.Intact()) frames.intact.push_back(f);
  }
  return frames;
}

// The shift, in bytes, at which the most marker bytes of all frames are
// right; among equals the one nearest to none. Each group's right marker
// bytes are counted once and summed over the 60 frames for every place a
// frame may start at, then added up along each run by prefix sums, so
// that the work grows with the bytes searched, not with shifts times
// frames.
int64_t FindShift(const Window& w) {
  constexpr int64_t kFrom = -kMaxShiftGroups;
  constexpr int64_t kStarts = 2 * kMaxShiftGroups + kFrameGroups;
  constexpr int64_t kGroups =
      kStarts + (kFramesPerTrack - 1) * int64_t{kFrameGroups};
  // The sums fit a byte, so eight of them are added as one word; the
  // arrays run on to whole words.
  static_assert(kFramesPerTrack * 3 < 256);
  constexpr size_t kWord = sizeof(uint64_t);
  constexpr size_t kFolded = (kStarts + kWord - 1) / kWord * kWord;
  const auto [a, b] = w.WholeGroups(kGroup * kFrom, kGroups);
  std::vector<uint8_t> right(kGroups + kFolded - kStarts);
  std::vector<uint8_t> folded(kFolded);
  std::array<std::vector<uint32_t>, std::size(kRuns)> prefix;
  for (size_t r = 0; r < std::size(kRuns); ++r) {
    const Marker marker(kRuns[r]);
    std::fill(right.begin(), right.end(), 0);
    if (a < b) {
      const uint8_t* q = w.At(kGroup * (kFrom + a));
      for (int64_t y = a; y < b; ++y, q += kGroup) right[y] = marker.Right(q);
    }
    std::fill(folded.begin(), folded.end(), 0);
    for (size_t f = 0; f < kFramesPerTrack; ++f) {
      const uint8_t* in = right.data() + f * kFrameGroups;
      for (size_t x = 0; x < kFolded; x += kWord) {
        uint64_t sum, add;
        std::memcpy(&sum, folded.data() + x, kWord);
        std::memcpy(&add, in + x, kWord);
        sum += add;
        std::memcpy(folded.data() + x, &sum, kWord);
      }
    }
    prefix[r].assign(kStarts + 1, 0);
    for (int64_t x = 0; x < kStarts; ++x) {
      prefix[r][x + 1] = prefix[r][x] + folded[x];
    }
  }

  int64_t best_shift = 0;
  uint64_t best = 0;
  // Shifts in the order 0, 1, -1, 2, -2, ...
  for (int64_t k = 0; k <= 2 * kMaxShiftGroups; ++k) {
    const int64_t shift = k % 2 ? (k + 1) / 2 : -(k / 2);
    const int64_t x = shift + kMaxShiftGroups;
    uint64_t score = 0;
    for (size_t r = 0; r < std::size(kRuns); ++r) {
      score += prefix[r][x + kRuns[r].first_group + kRuns[r].groups] -
               prefix[r][x + kRuns[r].first_group];
    }
    if (score > best) {
      best = score;
      best_shift = shift;
    }
  }
  return kGroup * best_shift;
}

// Takes each picture byte by majority over the intact frames' pictures
// and adds what disagrees to the findings.
void Vote(const Window& w, const Frames& frames, int64_t shift,
          DecodedTrack& out) {
  const size_t n = frames.intact.size();
  std::vector<PictureBytes> pictures(n);
  for (size_t k = 0; k < n; ++k) {
    ReadPicture(w, FrameOrigin(shift, frames.intact[k]), pictures[k]);
  }
  if (n > 0 &&
      std::all_of(pictures.begin(), pictures.end(), [&](const PictureBytes& p) {
        return p == pictures.front();
      })) {
    out.picture = pictures.front();
    out.summary.picture_decided = true;
    return;
  }

  std::array<bool, kPictureSize> decided{};
  for (size_t i = 0; i < kPictureSize; ++i) {
    // A candidate by pairing off unequal values, then its count.
    uint8_t candidate = 0;
    size_t lead = 0;
    for (const PictureBytes& p : pictures) {
      if (lead == 0) candidate = p[i];
      if (p[i] == candidate) {
        ++lead;
      } else {
        --lead;
      }
    }
    const size_t votes =
        std::count_if(pictures.begin(), pictures.end(),
                      [&](const PictureBytes& p) { return p[i] == candidate; });
    decided[i] = 2 * votes > n;
    out.picture[i] = decided[i] ? candidate : n > 0 ? pictures[0][i] : 0;
  }

  TrackFinding differs{TrackFindingKind::kPictureDiffers};
  for (size_t k = 0; k < n; ++k) {
    for (size_t i = 0; i < kPictureSize; ++i) {
      if (!decided[i] || pictures[k][i] == out.picture[i]) continue;
      if (differs.count++ == 0) {
        differs.frame = static_cast<int>(frames.intact[k]) + 1;
        differs.offset =
            PictureByteOffset(FrameOrigin(shift, frames.intact[k]), i);
      }
      break;
    }
  }
  out.summary.frames_differing = static_cast<int>(differs.count);
  if (differs.count != 0) out.findings.push_back(differs);

  const size_t undecided = std::count(decided.begin(), decided.end(), false);
  out.summary.picture_decided = undecided == 0;
  if (undecided != 0) {
    const size_t first =
        std::find(decided.begin(), decided.end(), false) - decided.begin();
    out.findings.push_back({TrackFindingKind::kPictureUndecided, 0,
                            PictureByteOffset(shift, first), undecided});
  }
}

}  // namespace

DecodedTrack DecodeTrack(const TrackBytes& track, TrackOrigin origin) {
  DecodedTrack out;
  out.samples.fill(kSilence);
  const size_t size = track.bytes.size();
  const size_t start = std::min(track.start, size);
  const size_t held = std::min(track.length, size - start);
  const uint8_t* base = track.bytes.data() + start;
  if (held > 0 && FirstNonzero(base, held) == held) {
    out.content = TrackContent::kAllZero;
    return out;
  }

  // The size to expect, which the zero tail runs to.
  const size_t expected =
      origin == TrackOrigin::kTrackFile ? kTrackBytes : kPaddedTrackBytes;
  // A drive that does not tell where the next track's pregap starts reads
  // that pregap's silence with this track: all zero, it is no fault.
  const bool next_pregap_read =
      origin == TrackOrigin::kReadBack && held == track.length &&
      held > expected &&
      FirstNonzero(base + expected, held - expected) == held - expected;
  if (track.length != expected && !next_pregap_read) {
    out.findings.push_back(
        {TrackFindingKind::kSize, 0,
         static_cast<int64_t>(std::min(track.length, expected)), track.length,
         expected});
  }

  // The track's own bytes, widened by a shift to the side it pushes to.
  const int64_t lo = -static_cast<int64_t>(start);
  const int64_t hi = static_cast<int64_t>(size - start);
  const int64_t end = static_cast<int64_t>(held);
  const auto window = [&](int64_t shift) {
    return Window{base, std::max(lo, std::min<int64_t>(0, shift)),
                  std::min(hi, end + std::max<int64_t>(0, shift))};
  };
  int64_t shift = 0;
  Frames frames = ReadFrames(window(0), 0, out.samples);
  if (!frames.Perfect()) {
    constexpr int64_t kMargin = kTrackMarginBytes;
    shift = FindShift(
        Window{base, std::max(lo, -kMargin), std::min(hi, end + kMargin)});
    if (shift != 0) frames = ReadFrames(window(shift), shift, out.samples);
  }

  TrackSummary& summary = out.summary;
  for (const FrameTally& t : frames.tally) {
    summary.frames_found += t.Found();
    summary.frames_intact += t.Intact();
  }
  if (summary.frames_found == 0) {
    out.samples.fill(kSilence);
    out.content = TrackContent::kNoFrames;
    return out;
  }
  out.content = TrackContent::kFrames;
  summary.shift_bytes = shift;
  summary.shift_sample_frames = shift / int64_t{kSampleFrameBytes};

  if (origin == TrackOrigin::kTrackFile && shift != 0) {
    out.findings.push_back({TrackFindingKind::kShift, 0, shift});
  }
  const Window w = window(shift);
  constexpr int64_t kLayoutGroups = kTrackBytes / kGroupBytes;
  const auto [a, b] = w.WholeGroups(shift, kLayoutGroups);
  if (a > 0) {
    out.findings.push_back({TrackFindingKind::kMissingBytes, 0, shift,
                            static_cast<uint64_t>(kGroup * a)});
  }
  if (b < kLayoutGroups) {
    out.findings.push_back(
        {TrackFindingKind::kMissingBytes, 0, shift + kGroup * b,
         static_cast<uint64_t>(kGroup * (kLayoutGroups - b))});
  }
  for (size_t f = 0; f < kFramesPerTrack; ++f) {
    const FrameTally& t = frames.tally[f];
    if (t.wrong == 0) continue;
    out.findings.push_back({TrackFindingKind::kMarkers, static_cast<int>(f) + 1,
                            t.first_wrong, t.wrong});
  }
  Vote(w, frames, shift, out);

  const int64_t tail_lo = std::max(w.lo, shift + int64_t{kFramesBytes});
  const int64_t tail_hi =
      std::min(w.hi, shift + static_cast<int64_t>(expected));
  if (tail_lo < tail_hi) {
    const size_t length = static_cast<size_t>(tail_hi - tail_lo);
    const size_t nonzero = FirstNonzero(w.At(tail_lo), length);
    if (nonzero != length) {
      out.findings.push_back({TrackFindingKind::kZeroTail, 0,
                              tail_lo + static_cast<int64_t>(nonzero)});
    }
  }
  return out;
}

}  // namespace rovivar
