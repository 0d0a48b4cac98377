// How prepare's clips sound through the 8-bit step: for speech at a
// spoken clip's and a quiet voice memo's level, a recording that starts
// with 1.5 s of room noise, loud music and silence, prepared as the sound
// is, with its peak at -1 dBFS and at the loud level that is the default,
// it prints the A-weighted signal-to-noise ratio, the peak, the clipped
// samples and where the clip starts. Takes a recording of speech (any
// format the FFmpeg decoder reads) and a folder to write the cases in.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "album/album.h"
#include "files/clip_wave.h"
#include "platform/native_file_system.h"
#include "prepare/sound_prep.h"
#include "sound/sound_decoder_ffmpeg.h"
#include "wave_file.h"

namespace rovivar {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = int(kClipRate);
constexpr double kCaseSeconds = 6;

double Decibels(double power) {
  return 10 * std::log10(std::max(power, 1e-30));
}
double Gain(double db) { return std::pow(10.0, db / 20); }

std::string Format(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

double Rms(const std::vector<double>& s) {
  double sum = 0;
  for (double v : s) sum += v * v;
  return std::sqrt(sum / double(s.size()));
}

// Steady noise at `db` dBFS RMS, the same every run.
std::vector<double> Noise(size_t n, double db, unsigned which) {
  std::minstd_rand random(which);
  std::normal_distribution<double> normal(0, Gain(db));
  std::vector<double> out(n);
  for (double& v : out) v = normal(random);
  return out;
}

// `speech` at `db` dBFS RMS after `lead` seconds, over room noise at
// `noise_db`, kCaseSeconds long.
std::vector<double> Recording(const std::vector<double>& speech, double db,
                              double lead, double noise_db) {
  std::vector<double> out = Noise(size_t(kCaseSeconds * kRate), noise_db, 1);
  const double scale = Gain(db) / Rms(speech);
  const size_t from = size_t(lead * kRate);
  for (size_t i = 0; i < speech.size() && from + i < out.size(); ++i) {
    out[from + i] += scale * speech[i];
  }
  return out;
}

// A chord over a kick drum, mastered loud: peaks at full scale.
std::vector<double> LoudMusic() {
  std::vector<double> out(size_t(kCaseSeconds * kRate));
  const double notes[] = {110, 220, 277.2, 329.6, 440, 659.3};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kRate;
    double v = 0;
    for (double f : notes) v += std::sin(2 * kPi * f * t) / 4;
    const double beat = std::fmod(t, 0.5);
    v += 1.5 * std::exp(-beat * 30) * std::sin(2 * kPi * 60 * beat);
    out[i] = std::tanh(1.5 * v);
  }
  double peak = 0;
  for (double v : out) peak = std::max(peak, std::fabs(v));
  for (double& v : out) v *= 0.99 / peak;
  return out;
}

void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * kPi / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> x = 1;
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * x;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        x *= w;
      }
    }
  }
}

// The A-weighting's gain at `f` Hz, squared.
double AWeight(double f) {
  const double f2 = f * f;
  const double r = 12194.0 * 12194.0 * f2 * f2 /
                   ((f2 + 20.6 * 20.6) *
                    std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9)) *
                    (f2 + 12194.0 * 12194.0));
  return r * r;
}

double AWeightedPower(const std::vector<double>& s) {
  size_t n = 1;
  while (n < s.size()) n <<= 1;
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < s.size(); ++i) a[i] = s[i];
  Fft(a);
  double sum = 0;
  for (size_t k = 1; k < n / 2; ++k) {
    sum += AWeight(double(k) * kRate / double(n)) * std::norm(a[k]);
  }
  return sum;
}

struct Measure {
  double snr;  // NAN for silence
  int peak;
  size_t clipped;
  double start;
};

// The clip against itself before its 8-bit step: what the step adds is
// the noise.
Measure Compare(const std::vector<uint8_t>& clip, const LevelledSound& sound) {
  std::vector<double> signal(clip.size()), noise(clip.size());
  int peak = 0;
  size_t clipped = 0;
  for (size_t i = 0; i < clip.size(); ++i) {
    signal[i] = kClipFullScale * double(sound.samples[i]);
    noise[i] = double(clip[i]) - kSilence - signal[i];
    peak = std::max(peak, std::abs(int(clip[i]) - kSilence));
    clipped += clip[i] == 0 || clip[i] == 255;
  }
  const double power = AWeightedPower(signal);
  return {power > 0 ? Decibels(power) - Decibels(AWeightedPower(noise)) : NAN,
          peak, clipped, double(sound.skipped) / kRate};
}

}  // namespace
}  // namespace rovivar

int main(int argc, char** argv) {
  using namespace rovivar;
  if (argc != 3) {
    std::fprintf(stderr, "usage: sound_benchmark SPEECH FOLDER\n");
    return 2;
  }
  const FfmpegSoundDecoder decoder(PlatformFileSystem());
  const std::vector<float> voice =
      decoder.Decode(argv[1], SoundRequest{0, kRate, 4 * size_t(kRate)})
          .samples;
  const std::vector<double> speech(voice.begin(), voice.end());
  const struct {
    const char* name;
    std::vector<double> samples;
  } cases[] = {
      {"speech at -20 dBFS", Recording(speech, -20, 0.05, -70)},
      {"voice memo at -30 dBFS", Recording(speech, -30, 0.3, -66)},
      {"1.5 s of room noise first", Recording(speech, -20, 1.5, -62)},
      {"loud music", LoudMusic()},
      {"silence", std::vector<double>(size_t(kCaseSeconds * kRate), 0)},
  };
  const struct {
    const char* name;
    SoundOptions options;
  } ways[] = {
      {"as it is, from 0 s", {0.0, SoundLevel::kNone}},
      {"peak -1 dBFS, from 0 s", {0.0, SoundLevel::kPeak}},
      {"loud, from its start", {std::nullopt, SoundLevel::kLoud}},
  };
  std::printf("%-27s %-24s %8s %5s %8s %7s\n", "sound", "prepared", "SNR(A)",
              "peak", "clipped", "start");
  for (const auto& c : cases) {
    const std::string path = std::string(argv[2]) + "/case.wav";
    WritePcmWave(path, c.samples, 1, kRate, {WaveSamples::kSigned16});
    for (const auto& way : ways) {
      const std::vector<uint8_t> clip =
          PrepareSound(path, way.options, decoder).samples;
      const Measure m = Compare(clip, LevelSound(path, way.options, decoder));
      const std::string snr =
          std::isnan(m.snr) ? "none" : Format("%.1f dB", m.snr);
      std::printf("%-27s %-24s %8s %5d %8zu %5.2f s\n", c.name, way.name,
                  snr.c_str(), m.peak, m.clipped, m.start);
    }
  }
  return 0;
}
