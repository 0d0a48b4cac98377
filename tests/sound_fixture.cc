#include "sound_fixture.h"

#include <sndfile.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace rovivar {

void WriteTone(const std::filesystem::path& path, int format, int channels,
               int rate, double seconds) {
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = rate;
  SNDFILE* sound = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!sound)
    throw std::runtime_error(path.string() + ": " + sf_strerror(nullptr));
  const sf_count_t frames = sf_count_t(seconds * rate);
  std::vector<float> samples(size_t(frames * channels));
  for (size_t i = 0; i < samples.size(); ++i) {
    const size_t frame = i / size_t(channels);
    samples[i] =
        0.5f * float(std::sin(2 * M_PI * 440.0 * double(frame) / rate));
  }
  const sf_count_t written = sf_writef_float(sound, samples.data(), frames);
  if (sf_close(sound) != 0 || written != frames) {
    throw std::runtime_error(path.string() + ": not written");
  }
}

}  // namespace rovivar
