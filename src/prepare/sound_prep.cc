#include "prepare/sound_prep.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "files/clip_wave.h"
#include "platform/file.h"
#include "prepare/sound_level.h"
#include "prepare/sound_start.h"

namespace rovivar {
namespace {

constexpr size_t kFadeSamples = kClipRate / 100;  // 10 ms
// The dither noise always starts alike: the same sound makes the same clip.
constexpr std::minstd_rand::result_type kDitherStart = 1;

// A straight ramp down to silence over the last 10 ms of a clip cut at
// its full length.
void FadeOut(std::vector<float>& samples) {
  float* tail = samples.data() + samples.size() - kFadeSamples;
  for (size_t i = 0; i < kFadeSamples; ++i) {
    tail[i] *= float(kFadeSamples - 1 - i) / float(kFadeSamples - 1);
  }
}

// A straight ramp up from silence over the first 10 ms of a clip that
// starts inside its recording.
void FadeIn(std::vector<float>& samples) {
  const size_t fade = std::min(kFadeSamples, samples.size());
  for (size_t i = 0; i < fade; ++i) {
    samples[i] *= float(i) / float(kFadeSamples);
  }
}

void BringToLevel(std::vector<float>& samples, SoundLevel level) {
  switch (level) {
    case SoundLevel::kLoud:
      BringToLoudLevel(samples, int(kClipRate));
      break;
    case SoundLevel::kPeak:
      BringPeakToCeiling(samples);
      break;
    case SoundLevel::kNone:
      break;
  }
}

// 8-bit unsigned with triangular dither of one step either way.
std::vector<uint8_t> ToUnsigned8(const std::vector<float>& samples) {
  std::minstd_rand random(kDitherStart);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<uint8_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const float dither = unit(random) - unit(random);
    const float v = std::round(kSilence + kClipFullScale * samples[i] + dither);
    out[i] = uint8_t(std::clamp(v, 0.0f, 255.0f));
  }
  return out;
}

}  // namespace

LevelledSound LevelSound(const std::string& path, const SoundOptions& options,
                         const SoundDecoder& decoder) {
  const std::optional<double>& start = options.start_seconds;
  if (start && (!(*start >= 0) || std::isinf(*start))) {
    throw FileError(path, "the start of a sound must be 0 s or later");
  }
  // One sample past the clip tells a sound that goes on from one that
  // ends with it. Without a start, the clip's search for where the sound
  // starts reads that much further.
  const size_t search =
      start ? 0 : size_t(kStartSearchSeconds * double(kClipRate));
  DecodedSound sound =
      decoder.Decode(path, SoundRequest{start.value_or(0), int(kClipRate),
                                        search + kClipSamples + 1});
  std::vector<float>& samples = sound.samples;
  const size_t skipped = start ? 0 : SoundStart(samples, int(kClipRate));
  samples.erase(samples.begin(), samples.begin() + ptrdiff_t(skipped));
  const bool cut = samples.size() > kClipSamples;
  samples.resize(std::min(samples.size(), kClipSamples));
  BringToLevel(samples, options.level);
  if (skipped > 0) FadeIn(samples);
  if (cut) FadeOut(samples);
  return {std::move(samples), skipped, sound.from_beginning, sound.seconds};
}

PreparedSound PrepareSound(const std::string& path, const SoundOptions& options,
                           const SoundDecoder& decoder) {
  const LevelledSound sound = LevelSound(path, options, decoder);
  return {ToUnsigned8(sound.samples), sound.from_beginning, sound.seconds};
}

}  // namespace rovivar
