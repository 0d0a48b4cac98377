#include "pictures/picture_tone.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rovivar {
namespace {

constexpr float kWhole = 255;

// A spread of less than one level's step is left as it is, one of more
// than half the range is stretched over the whole, and a smooth curve
// joins the two.
constexpr float kFlatSpread = 16;
constexpr float kFullSpread = 128;

// The spread the gentle tone gives a picture that spreads `spread`.
float GentleSpread(float spread) {
  const float t = std::clamp(
      (spread - kFlatSpread) / (kFullSpread - kFlatSpread), 0.0f, 1.0f);
  return spread + (kWhole - spread) * t * t * (3 - 2 * t);
}

}  // namespace

void ApplyTone(Tone tone, GreyPicture& grey) {
  ApplyTone(tone, grey.data(), grey.size());
}

void ApplyTone(Tone tone, uint8_t* grey, size_t count) {
  if (tone == Tone::kNone) return;
  const size_t percentile = count / 100;
  std::array<size_t, 256> histogram{};
  for (size_t i = 0; i < count; ++i) ++histogram[grey[i]];
  int low = 0;
  for (size_t below = histogram[0]; below <= percentile;) {
    below += histogram[++low];
  }
  int high = 255;
  for (size_t above = histogram[255]; above <= percentile;) {
    above += histogram[--high];
  }
  if (high <= low) return;
  const float spread = float(high - low);
  const float wanted = tone == Tone::kFull ? kWhole : GentleSpread(spread);
  // What is left of the range lies below and above as it did before, so a
  // dark picture stays dark.
  const float start =
      spread < kWhole ? low * (kWhole - wanted) / (kWhole - spread) : 0;
  const float scale = wanted / spread;
  for (size_t i = 0; i < count; ++i) {
    grey[i] = uint8_t(
        std::clamp(std::lround(start + (grey[i] - low) * scale), 0L, 255L));
  }
}

}  // namespace rovivar
