// Turning a user's sound into an album clip's samples: decoded to mono at
// the clip rate by a sound decoder, then cut, faded and dithered to 8 bits.
#ifndef ROVIVAR_PREPARE_SOUND_PREP_H_
#define ROVIVAR_PREPARE_SOUND_PREP_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sound/sound_decoder.h"

namespace rovivar {

// Full scale in 8-bit steps either side of the silence, kept symmetric.
constexpr float kClipFullScale = 127;

enum class SoundLevel {
  // Raised to a loudness that stands above the 8-bit step, its peaks
  // limited below full scale.
  kLoud,
  // Its peak brought to -1 dBFS, raising a quiet sound and lowering one
  // that would clip.
  kPeak,
  // As the sound is.
  kNone,
};

struct SoundOptions {
  // Where in the sound the clip begins; none: just before its first sound
  // that stands above the recording's noise.
  std::optional<double> start_seconds;
  SoundLevel level = SoundLevel::kLoud;
};

struct PreparedSound {
  // 8-bit unsigned mono samples at 44,100 a second, 128 the silence, at
  // most kClipSamples of them; a sound that goes on past them fades out
  // over their last 10 ms, and one whose leading silence is skipped fades
  // in over their first.
  std::vector<uint8_t> samples;
  // The sound ends before the start asked for, so the clip is taken from
  // its beginning instead.
  bool from_beginning = false;
  // Then its length in seconds, negative when the file does not tell.
  double seconds = -1;
};

// A sound as the disc carries it before its 8-bit step: -1 to 1 at the
// clip rate, and how much of the recording's beginning was skipped.
struct LevelledSound {
  std::vector<float> samples;
  size_t skipped = 0;
  bool from_beginning = false;
  double seconds = -1;
};

// The clip of the sound at `path` up to its 8-bit step, as PrepareSound
// takes it, for those that measure what that step adds.
LevelledSound LevelSound(const std::string& path, const SoundOptions& options,
                         const SoundDecoder& decoder);

// A sound as the disc carries it. Only as much of the file is decoded as
// that takes. Throws FileError(path, reason) as `decoder` does, and for a
// start that is negative or not a finite number. Calls may run in
// parallel.
PreparedSound PrepareSound(const std::string& path, const SoundOptions& options,
                           const SoundDecoder& decoder);

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_SOUND_PREP_H_
