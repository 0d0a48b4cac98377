#include "prepare/sound_prep.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <stdexcept>

#include "files/clip_wave.h"
#include "platform/file.h"
#include "prepare/sound_file.h"

namespace rovivar {
namespace {

// Rates no real recording is made at; a header that claims one is broken.
constexpr int kMinRate = 1'000;
constexpr int kMaxRate = 768'000;

// Samples read from the file at a time, all channels together.
constexpr size_t kChunkSamples = size_t(1) << 16;

constexpr size_t kFadeSamples = kClipRate / 100;             // 10 ms
const float kNormalPeak = float(std::pow(10.0, -1.0 / 20));  // -1 dBFS
// Full scale in 8-bit steps either side of the silence, kept symmetric.
constexpr float kFullScale = 127;
// The dither noise always starts alike: the same sound makes the same clip.
constexpr std::minstd_rand::result_type kDitherStart = 1;

// Seconds as people write them: "6", "1.5", "0.0226984", "1e+300".
std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", seconds);
  return text;
}

// libsoxr at its high quality, one channel.
class Resampler {
 public:
  Resampler(const std::string& path, double rate) : path_(path) {
    soxr_error_t error = nullptr;
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_ = soxr_create(rate, kClipRate, 1, &error, nullptr, &quality, nullptr);
    Check(error);
  }
  ~Resampler() { soxr_delete(soxr_); }
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  // Appends to `out` what `n` more samples give; a null `in` ends the
  // sound and appends the rest.
  void Process(const float* in, size_t n, std::vector<float>& out) {
    constexpr size_t kBlock = 4096;
    float block[kBlock];
    size_t used = 0;
    for (;;) {
      size_t taken = 0;
      size_t made = 0;
      Check(soxr_process(soxr_, in ? in + used : nullptr, n - used, &taken,
                         block, kBlock, &made));
      out.insert(out.end(), block, block + made);
      used += taken;
      if (in ? used == n && made < kBlock : made == 0) return;
    }
  }

 private:
  void Check(soxr_error_t error) const {
    if (error) throw FileError(path_, std::string("Cannot resample: ") + error);
  }

  std::string path_;
  soxr_t soxr_ = nullptr;
};

// The mono samples at the clip rate from the sound's current position on:
// kClipSamples, and more when the sound goes on past them; fewer only
// when it ends. Returns how many frames the file gave.
size_t TakeMono(SoundFile& sound, const std::string& path,
                std::vector<float>& out) {
  const SF_INFO& info = sound.info();
  const size_t channels = size_t(info.channels);
  std::optional<Resampler> resampler;
  if (info.samplerate != int(kClipRate)) {
    resampler.emplace(path, info.samplerate);
  }

  const size_t chunk = std::max<size_t>(1, kChunkSamples / channels);
  std::vector<float> frames(chunk * channels);
  std::vector<float> mono(chunk);
  size_t read = 0;
  while (out.size() <= kClipSamples) {
    const size_t n = sound.ReadFrames(frames.data(), chunk);
    if (n == 0) {
      if (resampler) resampler->Process(nullptr, 0, out);
      break;
    }
    read += n;
    for (size_t i = 0; i < n; ++i) {
      float sum = 0;
      for (size_t c = 0; c < channels; ++c) sum += frames[i * channels + c];
      // A float file may hold NaN or infinity: silence, not a burst of
      // noise spread by the resampler.
      mono[i] = std::isfinite(sum) ? sum / float(channels) : 0;
    }
    if (resampler) {
      resampler->Process(mono.data(), n, out);
    } else {
      out.insert(out.end(), mono.begin(), mono.begin() + n);
    }
  }
  return read;
}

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

std::vector<uint8_t> PrepareSound(const std::string& path,
                                  const SoundOptions& options) {
  if (!(options.start_seconds >= 0)) {
    throw std::invalid_argument("The start of a sound must be 0 s or later");
  }
  SoundFile sound(path);
  if (!sound.is_sound()) throw FileError(path, sound.reason());
  const SF_INFO& info = sound.info();
  if (info.samplerate < kMinRate || info.samplerate > kMaxRate) {
    throw FileError(path, "A sample rate of " +
                              std::to_string(info.samplerate) +
                              " Hz is outside " + std::to_string(kMinRate) +
                              " to " + std::to_string(kMaxRate) + " Hz");
  }

  // In frames as a double first, so that no start overflows the count.
  const double start = std::round(options.start_seconds * info.samplerate);
  if (start >= double(info.frames)) {
    throw FileError(path, "The start at " + Seconds(options.start_seconds) +
                              " s is not before the end of the sound, "
                              "which lasts " +
                              Seconds(double(info.frames) / info.samplerate) +
                              " s");
  }
  if (start > 0) sound.Seek(sf_count_t(start));

  std::vector<float> samples;
  samples.reserve(kClipSamples + kChunkSamples);
  // A compressed file cut short may promise more than it holds.
  if (TakeMono(sound, path, samples) == 0) {
    throw FileError(path, "No sound could be read from " +
                              Seconds(options.start_seconds) +
                              " s on; the file may be cut short");
  }
  const bool cut = samples.size() > kClipSamples;
  samples.resize(std::min(samples.size(), kClipSamples));
  if (options.normalize) Normalize(samples);
  if (cut) FadeOut(samples);
  return ToUnsigned8(samples);
}

}  // namespace rovivar
