#include "pictures/picture_tone.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "album/album.h"

namespace rovivar {
namespace {

constexpr float kWhole = 255;

// A spread of less than one level's step is left as it is, one of more
// than half the range is stretched over the whole, and a smooth curve
// joins the two.
constexpr float kFlatSpread = 16;
constexpr float kFullSpread = 128;

// The gentle tone's ends: the greys of the darkest and brightest levels,
// past which the levels show nothing more.
constexpr float kDarkest = LevelGrey(0);
constexpr float kBrightest = LevelGrey(kPictureLevels - 1);

// How far the gentle tone may move a picture's median grey, towards where
// the spread's centre would put it: one level, so that the picture's key
// stays.
constexpr float kMedianMove = kLevelStep;

// The spread the gentle tone gives a picture that spreads `spread`.
float GentleSpread(float spread) {
  const float t = std::clamp(
      (spread - kFlatSpread) / (kFullSpread - kFlatSpread), 0.0f, 1.0f);
  return spread + (kWhole - spread) * t * t * (3 - 2 * t);
}

class Histogram {
 public:
  Histogram(const uint8_t* grey, size_t count) {
    for (size_t i = 0; i < count; ++i) ++counts_[grey[i]];
  }
  // The grey of the pixel `rank` places from the darkest (0) once sorted.
  int Darkest(size_t rank) const {
    int grey = 0;
    for (size_t below = counts_[0]; below <= rank;) below += counts_[++grey];
    return grey;
  }
  // The same, counted from the brightest.
  int Brightest(size_t rank) const {
    int grey = 255;
    for (size_t above = counts_[255]; above <= rank;) {
      above += counts_[--grey];
    }
    return grey;
  }

 private:
  std::array<size_t, 256> counts_{};
};

// The slope that takes a grey `distance` from the median no further than
// `room` from where the median goes; `wanted` where there is room enough.
// A side already past its end keeps its own slope.
float SlopeWithin(float wanted, float distance, float room) {
  return distance > 0 ? std::clamp(room / distance, 1.0f, wanted) : wanted;
}

void Map(uint8_t* grey, size_t count, const std::array<float, 256>& to) {
  for (size_t i = 0; i < count; ++i) {
    grey[i] = uint8_t(std::clamp(std::lround(to[grey[i]]), 0L, 255L));
  }
}

// The 1st to 99th percentile stretched `slope` times about the median,
// which moves by at most one level, towards where a plain stretch would
// put it; each side's slope lessened so that its percentile
// stays within the levels' greys.
void Gentle(uint8_t* grey, size_t count, const Histogram& h, int low,
            int high) {
  const float spread = float(high - low);
  const float wanted = GentleSpread(spread);
  const float slope = wanted / spread;
  const float median = float(h.Darkest(count / 2));
  // Where a plain stretch of the spread would put the median: what is
  // left of the range below and above the picture as it was before.
  const float start =
      spread < kWhole ? low * (kWhole - wanted) / (kWhole - spread) : 0;
  const float centred = start + (median - low) * slope;
  // The median moves no further than the ends have room to follow.
  const float up = std::clamp(kBrightest - high, 0.0f, kMedianMove);
  const float down = std::clamp(low - kDarkest, 0.0f, kMedianMove);
  const float anchor = std::clamp(centred, median - down, median + up);
  const float below = SlopeWithin(slope, median - low, anchor - kDarkest);
  const float above = SlopeWithin(slope, high - median, kBrightest - anchor);
  std::array<float, 256> to;
  for (int g = 0; g < 256; ++g) {
    to[g] = anchor + (g - median) * (g < median ? below : above);
  }
  Map(grey, count, to);
}

}  // namespace

void ApplyTone(Tone tone, GreyPicture& grey) {
  ApplyTone(tone, grey.data(), grey.size());
}

void ApplyTone(Tone tone, uint8_t* grey, size_t count) {
  if (tone == Tone::kNone) return;
  const Histogram h(grey, count);
  const int low = h.Darkest(count / 100);
  const int high = h.Brightest(count / 100);
  if (high <= low) return;
  if (tone == Tone::kGentle) return Gentle(grey, count, h, low, high);
  const float scale = kWhole / float(high - low);
  std::array<float, 256> to;
  for (int g = 0; g < 256; ++g) to[g] = (g - low) * scale;
  Map(grey, count, to);
}

}  // namespace rovivar
