#include "sound_fixture.h"

#include <sndfile.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace rovivar {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

Wave Sine(double hertz, double amplitude) {
  return
      [=](double t, int) { return amplitude * std::sin(2 * kPi * hertz * t); };
}

bool TryWriteSound(const std::filesystem::path& path, int format, int rate,
                   int channels, double seconds, const Wave& wave) {
  SF_INFO info{};
  info.format = format;
  info.samplerate = rate;
  info.channels = channels;
  if (!sf_format_check(&info)) return false;
  SNDFILE* sound = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!sound) return false;
  const size_t frames = size_t(std::llround(seconds * rate));
  std::vector<double> samples(frames * size_t(channels));
  for (size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      samples[i * size_t(channels) + size_t(c)] = wave(double(i) / rate, c);
    }
  }
  const sf_count_t written =
      sf_writef_double(sound, samples.data(), sf_count_t(frames));
  return sf_close(sound) == 0 && written == sf_count_t(frames);
}

void WriteTone(const std::filesystem::path& path, int format, int channels,
               int rate, double seconds) {
  if (!TryWriteSound(path, format, rate, channels, seconds, Sine(440, 0.5))) {
    throw std::runtime_error(path.string() + ": " + sf_strerror(nullptr));
  }
}

}  // namespace rovivar
