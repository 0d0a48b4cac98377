// Turning a user's sound into an album clip's samples: decoded to mono at
// the clip rate by a sound decoder, then cut, faded and dithered to 8 bits.
#ifndef ROVIVAR_PREPARE_SOUND_PREP_H_
#define ROVIVAR_PREPARE_SOUND_PREP_H_

#include <cstdint>
#include <string>
#include <vector>

#include "sound/sound_decoder.h"

namespace rovivar {

struct SoundOptions {
  // Where in the sound the clip begins.
  double start_seconds = 0;
  // Brings the clip's peak to -1 dBFS, raising a quiet sound and lowering
  // one that would clip.
  bool normalize = false;
};

struct PreparedSound {
  // 8-bit unsigned mono samples at 44,100 a second, 128 the silence, at
  // most kClipSamples of them; a sound that goes on past them fades out
  // over their last 10 ms.
  std::vector<uint8_t> samples;
  // The sound ends before the start asked for, so the clip is taken from
  // its beginning instead.
  bool from_beginning = false;
  // Then its length in seconds, negative when the file does not tell.
  double seconds = -1;
};

// A sound as the disc carries it. Only as much of the file is decoded as
// that takes. Throws FileError(path, reason) as `decoder` does, and for a
// start that is negative or not a finite number. Calls may run in
// parallel.
PreparedSound PrepareSound(const std::string& path, const SoundOptions& options,
                           const SoundDecoder& decoder);

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_SOUND_PREP_H_
