// Where a recording's sound starts: past the silence, handling noise and
// faint rustle that phones record before anyone speaks.
#ifndef ROVIVAR_PREPARE_SOUND_START_H_
#define ROVIVAR_PREPARE_SOUND_START_H_

#include <cstddef>
#include <vector>

namespace rovivar {

// How far into a recording its sound is looked for.
constexpr double kStartSearchSeconds = 5;

// The sample of mono `samples` at `rate` a second at which a clip should
// begin: a few tens of milliseconds before the first sound that stands
// clearly above the recording's noise floor, within the first
// kStartSearchSeconds. 0 for a recording whose sound starts at once, and
// for one with nothing that stands out (silence throughout, a steady hum).
size_t SoundStart(const std::vector<float>& samples, int rate);

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_SOUND_START_H_
