// Sound files of any kind libsndfile writes, for the tests of what reads
// clips.
#ifndef ROVIVAR_TESTS_SOUND_FIXTURE_H_
#define ROVIVAR_TESTS_SOUND_FIXTURE_H_

#include <filesystem>

namespace rovivar {

// Writes `seconds` of a 440 Hz tone at half scale as libsndfile's
// `format` (SF_FORMAT_WAV | SF_FORMAT_PCM_16, ...). Throws
// std::runtime_error with libsndfile's reason.
void WriteTone(const std::filesystem::path& path, int format, int channels,
               int rate, double seconds);

}  // namespace rovivar

#endif  // ROVIVAR_TESTS_SOUND_FIXTURE_H_
