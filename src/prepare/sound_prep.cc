#include "prepare/sound_prep.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "files/clip_wave.h"
#include "platform/file.h"

namespace rovivar {
namespace {

constexpr size_t kFadeSamples = kClipRate / 100;             // 10 ms
const float kNormalPeak = float(std::pow(10.0, -1.0 / 20));  // -1 dBFS
// Full scale in 8-bit steps either side of the silence, kept symmetric.
constexpr float kFullScale = 127;
// The dither noise always starts alike: the same sound makes the same clip.
constexpr std::minstd_rand::result_type kDitherStart = 1;

void Normalize(std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  if (peak == 0) return;
  const float gain = kNormalPeak / peak;
  for (float& s : samples) s *= gain;
}

// A straight ramp down to silence over the last 10 ms of a clip cut at
// its full length.
void FadeOut(std::vector<float>& samples) {
  float* tail = samples.data() + samples.size() - kFadeSamples;
  for (size_t i = 0; i < kFadeSamples; ++i) {
    tail[i] *= float(kFadeSamples - 1 - i) / float(kFadeSamples - 1);
  }
}

// 8-bit unsigned with triangular dither of one step either way.
std::vector<uint8_t> ToUnsigned8(const std::vector<float>& samples) {
  std::minstd_rand random(kDitherStart);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<uint8_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const float dither = unit(random) - unit(random);
    const float v = std::round(kSilence + kFullScale * samples[i] + dither);
    out[i] = uint8_t(std::clamp(v, 0.0f, 255.0f));
  }
  return out;
}

}  // namespace

PreparedSound PrepareSound(const std::string& path, const SoundOptions& options,
                           const SoundDecoder& decoder) {
  if (!(options.start_seconds >= 0) || std::isinf(options.start_seconds)) {
    throw FileError(path, "the start of a sound must be 0 s or later");
  }
  // One sample past the clip tells a sound that goes on from one that
  // ends with it.
  DecodedSound sound = decoder.Decode(
      path,
      SoundRequest{options.start_seconds, int(kClipRate), kClipSamples + 1});
  std::vector<float>& samples = sound.samples;
  const bool cut = samples.size() > kClipSamples;
  samples.resize(std::min(samples.size(), kClipSamples));
  if (options.normalize) Normalize(samples);
  if (cut) FadeOut(samples);
  return {ToUnsigned8(samples), sound.from_beginning, sound.seconds};
}

}  // namespace rovivar
