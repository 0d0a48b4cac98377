// Sounds of every kind a user brings, for the tests of what reads them:
// plain waves written here, every other kind encoded from one by the
// ffmpeg command.
#ifndef ROVIVAR_TESTS_SOUND_FIXTURE_H_
#define ROVIVAR_TESTS_SOUND_FIXTURE_H_

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "wave_file.h"

namespace rovivar {

// Sample value, -1 to 1, at time t (seconds) in channel c.
using Wave = std::function<double(double t, int c)>;

// A sine of `hertz` at `amplitude` in every channel.
Wave Sine(double hertz, double amplitude);

// Writes `seconds` of `wave` as a plain wave of `kind`.
void WriteWave(const std::filesystem::path& path, WaveKind kind, int rate,
               int channels, double seconds, const Wave& wave);

// Writes `seconds` of `wave` in the format the path's ending names, as
// `ffmpeg -i SOURCE.wav ARGS... PATH` encodes it from a wave of `source`
// kind. Throws std::runtime_error with ffmpeg's words.
void WriteEncoded(const std::filesystem::path& path,
                  const std::vector<std::string>& args, int rate, int channels,
                  double seconds, const Wave& wave,
                  WaveKind source = {WaveSamples::kSigned16});

// Runs ffmpeg with `args` after its quiet options; throws
// std::runtime_error with its words when it fails.
void RunFfmpeg(const std::vector<std::string>& args);

}  // namespace rovivar

#endif  // ROVIVAR_TESTS_SOUND_FIXTURE_H_
