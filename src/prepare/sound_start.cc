#include "prepare/sound_start.h"

#include <algorithm>
#include <cmath>

namespace rovivar {
namespace {

// The recording is looked at in 10 ms frames, by their mean square level.
constexpr double kFrameSeconds = 0.01;
// Its floor and its loud part: the quietest 2 % and the loudest 5 % of its
// frames; a short pause before the sound is floor enough.
constexpr double kFloorShare = 0.02;
constexpr double kLoudShare = 0.95;
// A sound stands out when it is this far above the floor...
constexpr double kAboveFloor = 15;  // dB
// ...and no more than this far below the loud part, which skips a rustle.
constexpr double kBelowLoud = 20;  // dB
// A recording whose loud part is not this far above its floor has nothing
// that starts: it is left as it is.
constexpr double kLeastRange = 20;  // dB
// It must last this many frames: a click is not the start.
constexpr size_t kLastingFrames = 3;
// The lead kept before the sound, so that its attack is not cut.
constexpr double kLeadSeconds = 0.04;

double Decibels(double mean_square) {
  return 10 * std::log10(std::max(mean_square, 1e-12));
}

// The value at `share` (0 to 1) of the sorted `levels`.
double Quantile(std::vector<double> levels, double share) {
  const size_t at = std::min(levels.size() - 1,
                             size_t(share * double(levels.size() - 1) + 0.5));
  std::nth_element(levels.begin(), levels.begin() + at, levels.end());
  return levels[at];
}

}  // namespace

size_t SoundStart(const std::vector<float>& samples, int rate) {
  const size_t frame = size_t(std::lround(kFrameSeconds * rate));
  std::vector<double> levels;
  for (size_t from = 0; from + frame <= samples.size(); from += frame) {
    double sum = 0;
    for (size_t i = from; i < from + frame; ++i) sum += samples[i] * samples[i];
    levels.push_back(Decibels(sum / frame));
  }
  if (levels.size() < kLastingFrames) return 0;
  const double floor = Quantile(levels, kFloorShare);
  const double loud = Quantile(levels, kLoudShare);
  if (loud - floor < kLeastRange) return 0;
  const double threshold = std::max(floor + kAboveFloor, loud - kBelowLoud);
  const size_t searched = std::min(
      levels.size(), size_t(std::lround(kStartSearchSeconds / kFrameSeconds)));
  size_t run = 0;
  for (size_t f = 0; f < searched; ++f) {
    run = levels[f] >= threshold ? run + 1 : 0;
    if (run == kLastingFrames) {
      const size_t onset = (f + 1 - kLastingFrames) * frame;
      const size_t lead = size_t(std::lround(kLeadSeconds * rate));
      return onset > lead ? onset - lead : 0;
    }
  }
  return 0;
}

}  // namespace rovivar
