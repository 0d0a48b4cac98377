// The track decoder over any bytes, and over any picture and samples laid
// out as a track and read back shifted. An input is a header of five
// bytes, then the bytes:
//   byte 0: bit 0 read back (else a track file), bit 1 laid out;
//   bytes 1-2, 3-4 (little-endian): for any bytes, how many of them come
//   before the track and after it; for a laid-out track, byte 1-2 the
//   shift in sample frames (signed, taken modulo 3,001).
// Any bytes must decode without fault into a consistent summary; a laid-out
// track must give back exactly its picture and samples, with no finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "album/track_decoder.h"
#include "album/track_file.h"

namespace rovivar {
namespace {

constexpr size_t kHeaderBytes = 5;
constexpr uint8_t kReadBack = 1;
constexpr uint8_t kLaidOut = 2;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckConsistent(const DecodedTrack& decoded) {
  const TrackSummary& s = decoded.summary;
  Check(s.frames_intact <= s.frames_found);
  Check(s.frames_found <= static_cast<int>(kFramesPerTrack));
  Check(s.frames_differing <= s.frames_intact);
  Check(s.shift_bytes % static_cast<int64_t>(kSampleFrameBytes) == 0);
  Check(s.shift_sample_frames * static_cast<int64_t>(kSampleFrameBytes) ==
        s.shift_bytes);
  Check(s.shift_bytes >= -static_cast<int64_t>(kTrackMarginBytes) &&
        s.shift_bytes <= static_cast<int64_t>(kTrackMarginBytes));
  const auto undecided =
      std::count_if(decoded.findings.begin(), decoded.findings.end(),
                    [](const TrackFinding& f) {
                      return f.kind == TrackFindingKind::kPictureUndecided;
                    });
  if (decoded.content != TrackContent::kFrames) {
    Check(s.frames_found == 0 && s.shift_bytes == 0 && !s.picture_decided);
    Check(decoded.findings.empty() ||
          (decoded.findings.size() == 1 &&
           decoded.findings[0].kind == TrackFindingKind::kSize));
    return;
  }
  Check(s.frames_found > 0);
  Check(s.picture_decided == (undecided == 0));
  int frame = 0;
  for (const TrackFinding& f : decoded.findings) {
    if (f.kind != TrackFindingKind::kMarkers) continue;
    Check(f.frame > frame && f.frame <= static_cast<int>(kFramesPerTrack));
    Check(f.count > 0);
    frame = f.frame;
  }
}

void LaidOut(const uint8_t* data, size_t size, int16_t shift_frames) {
  PictureBytes picture{};
  SampleBuffer samples{};
  const size_t in_picture = std::min(size, picture.size());
  std::copy(data, data + in_picture, picture.begin());
  std::copy(data + in_picture,
            data + in_picture + std::min(size - in_picture, samples.size()),
            samples.begin());
  TrackLayout layout;
  layout.LayOutFrames(picture, samples);

  const int64_t shift = shift_frames % (kMaxShiftSampleFrames + 1) *
                        static_cast<int64_t>(kSampleFrameBytes);
  TrackBytes track;
  track.start = kTrackMarginBytes;
  track.length = kPaddedTrackBytes;
  track.bytes.assign(kTrackMarginBytes + kPaddedTrackBytes + kTrackMarginBytes,
                     0);
  std::memcpy(track.bytes.data() + track.start + shift, layout.data(),
              kFramesBytes);

  const DecodedTrack decoded = DecodeTrack(track, TrackOrigin::kReadBack);
  CheckConsistent(decoded);
  Check(decoded.content == TrackContent::kFrames);
  Check(decoded.findings.empty());
  Check(decoded.picture == picture);
  Check(decoded.samples == samples);
  Check(decoded.summary.shift_bytes == shift);
}

void FuzzTrack(const uint8_t* data, size_t size) {
  if (size < kHeaderBytes) return;
  const uint8_t flags = data[0];
  const uint16_t first = static_cast<uint16_t>(data[1] | data[2] << 8);
  const uint16_t second = static_cast<uint16_t>(data[3] | data[4] << 8);
  data += kHeaderBytes;
  size -= kHeaderBytes;
  if (flags & kLaidOut) {
    LaidOut(data, size, static_cast<int16_t>(first));
    return;
  }
  TrackBytes track;
  track.bytes.assign(data, data + size);
  track.start = std::min<size_t>(first, size);
  track.length =
      size - track.start - std::min<size_t>(second, size - track.start);
  CheckConsistent(DecodeTrack(track, flags & kReadBack
                                         ? TrackOrigin::kReadBack
                                         : TrackOrigin::kTrackFile));
}

}  // namespace
}  // namespace rovivar

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rovivar::FuzzTrack(data, size);
  return 0;
}
