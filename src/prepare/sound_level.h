// The level of a clip as the 8-bit disc carries it: a loudness measure
// (K-weighted and gated, as broadcast loudness is measured), a gain
// towards a loudness that stands well above the 8-bit step, and a
// look-ahead limiter that keeps the peaks below full scale.
#ifndef ROVIVAR_PREPARE_SOUND_LEVEL_H_
#define ROVIVAR_PREPARE_SOUND_LEVEL_H_

#include <optional>
#include <vector>

namespace rovivar {

// The integrated loudness of mono `samples` at `rate` a second, in LUFS;
// none when every block is below the silence gate.
std::optional<double> Loudness(const std::vector<float>& samples, int rate);

// Raises `samples` towards a loud target, never lowers them, and limits
// their peaks to -1 dBFS. A sound already loud is only limited; silence
// stays as it is.
void BringToLoudLevel(std::vector<float>& samples, int rate);

// Lowers the gain smoothly around each peak above `ceiling` (full scale
// 1) so that no sample passes it, looking a few milliseconds ahead.
void LimitPeaks(std::vector<float>& samples, int rate, float ceiling);

// Scales `samples`, up or down, so that their peak is -1 dBFS; silence
// stays silent.
void BringPeakToCeiling(std::vector<float>& samples);

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_SOUND_LEVEL_H_
