/*
 * Turns a function of time and channel into a sound file. WriteWave samples it into a plain wave;
 * WriteEncoded passes such a wave through RunFfmpeg, which needs an ffmpeg command to run.
 */
#include "sound_fixture.h"

#include <cmath>
#include <stdexcept>

#include "process.h"

namespace rovivar {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

Wave Sine(double hertz, double amplitude) {
  return
      [=](double t, int) { return amplitude * std::sin(2 * kPi * hertz * t); };
}

void WriteWave(const std::filesystem::path& path, WaveKind kind, int rate,
               int channels, double seconds, const Wave& wave) {
  // Rounds because a length given as frames / rate may multiply back to just under the whole
  // count, and truncation would drop a frame.
  const size_t frames = size_t(std::llround(seconds * rate));
  std::vector<double> samples(frames * size_t(channels));
  for (size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      // Channels are interleaved: in stereo, frame 2 of channel 1 lands at index 5.
      samples[i * size_t(channels) + size_t(c)] = wave(double(i) / rate, c);
    }
  }
  WritePcmWave(path.string(), samples, channels, rate, kind);
}

void RunFfmpeg(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-v", "error", "-y"};
  argv.insert(argv.end(), args.begin(), args.end());
  const ProcessResult r = RunProcess(argv);
  if (r.exit_code != 0) throw std::runtime_error("ffmpeg failed: " + r.err);
}

void WriteEncoded(const std::filesystem::path& path,
                  const std::vector<std::string>& args, int rate, int channels,
                  double seconds, const Wave& wave, WaveKind source) {
  // Appending to the whole name keeps source and output apart even when the output is itself a
  // .wav.
  const std::filesystem::path wave_path = path.string() + ".source.wav";
  WriteWave(wave_path, source, rate, channels, seconds, wave);
  std::vector<std::string> all = {"-i", wave_path.string()};
  all.insert(all.end(), args.begin(), args.end());
  all.push_back(path.string());
  RunFfmpeg(all);
  std::filesystem::remove(wave_path);
}

}  // namespace rovivar
