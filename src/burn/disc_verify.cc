/*
 * Compares two track sources by reading the image whole first, then the disc. The image's decoded
 * tracks stay in memory until the disc has been read, and each disc track is matched to its image
 * track by index. Verdicts start as missing and are overwritten as disc tracks arrive.
 */
#include "burn/disc_verify.h"

#include <memory>

namespace rovivar {
namespace {

// What an image's picture track holds, kept to hold the disc against.
struct Expected {
  TrackReport report;
  bool readable = false;
  // Set only when `readable` is true; null otherwise.
  std::unique_ptr<DecodedTrack> decoded;
};

// Walks the length of `a`, so `b` must be no shorter.
size_t SamplesDiffering(const SampleBuffer& a, const SampleBuffer& b) {
  size_t differing = 0;
  for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
  return differing;
}

// The image is tested first because its decoded track is null when unreadable. The sample count is
// filled in even when the picture differs, but left alone on the two earlier returns.
TrackMatch Match(const Expected& expected, const TrackReport& disc,
                 const DecodedTrack& decoded, size_t& samples_differing) {
  if (!expected.readable) return TrackMatch::kImageUnusable;
  if (!ReadBackExactly(disc)) return TrackMatch::kDamaged;
  samples_differing =
      SamplesDiffering(expected.decoded->samples, decoded.samples);
  if (decoded.picture != expected.decoded->picture) {
    return TrackMatch::kPictureDiffers;
  }
  return samples_differing > 0 ? TrackMatch::kSoundDiffers : TrackMatch::kSame;
}

}  // namespace

DiscVerdict VerifyDisc(TrackSource& image, TrackSource& disc) {
  // Every track but the filler reaches the sink, in order.
  std::vector<Expected> expected;
  ReadBackTracks(image,
                 [&](const TrackReport& report, const DecodedTrack& decoded) {
                   Expected track;
                   track.report = report;
                   track.readable = ReadBackExactly(report);
                   if (track.readable)
                     track.decoded = std::make_unique<DecodedTrack>(decoded);
                   expected.push_back(std::move(track));
                 });
  DiscVerdict verdict;
  verdict.image_tracks = image.tracks().size();
  for (const Expected& track : expected) {
    TrackVerdict missing;
    missing.index = track.report.index;
    missing.match = TrackMatch::kMissing;
    missing.image = track.report;
    verdict.tracks.push_back(missing);
  }
  ReadBackTracks(disc,
                 [&](const TrackReport& report, const DecodedTrack& decoded) {
                   // Disc tracks beyond the image's pictures get no verdict: with three expected,
                   // index 3 is dropped here. DiscIsTheImage still notices them through the track
                   // totals.
                   if (report.index >= verdict.tracks.size()) return;
                   TrackVerdict& track = verdict.tracks[report.index];
                   track.disc = report;
                   track.match = Match(expected[report.index], report, decoded,
                                       track.samples_differing);
                 });
  verdict.disc_tracks = disc.tracks().size();
  return verdict;
}

bool DiscIsTheImage(const DiscVerdict& verdict) {
  for (const TrackVerdict& track : verdict.tracks) {
    if (track.match != TrackMatch::kSame) return false;
  }
  // Needed besides the loop, since a disc with an extra track can have every verdict kSame.
  return verdict.disc_tracks == verdict.image_tracks;
}

}  // namespace rovivar
