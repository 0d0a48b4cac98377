// Sound files of any kind libsndfile writes, for the tests of what reads
// clips.
#ifndef ROVIVAR_TESTS_SOUND_FIXTURE_H_
#define ROVIVAR_TESTS_SOUND_FIXTURE_H_

#include <filesystem>
#include <functional>

namespace rovivar {

// Sample value, -1 to 1, at time t (seconds) in channel c.
using Wave = std::function<double(double t, int c)>;

// A sine of `hertz` at `amplitude` in every channel.
Wave Sine(double hertz, double amplitude);

// Writes `seconds` of `wave` as libsndfile's `format` (SF_FORMAT_WAV |
// SF_FORMAT_PCM_16, ...); false when libsndfile cannot write that format
// or the file.
bool TryWriteSound(const std::filesystem::path& path, int format, int rate,
                   int channels, double seconds, const Wave& wave);

// The same for a 440 Hz tone at half scale; throws std::runtime_error
// with libsndfile's reason.
void WriteTone(const std::filesystem::path& path, int format, int channels,
               int rate, double seconds);

}  // namespace rovivar

#endif  // ROVIVAR_TESTS_SOUND_FIXTURE_H_
