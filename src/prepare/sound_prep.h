// Turning a user's sound into an album clip's samples: read with
// libsndfile, mixed down to mono, resampled with libsoxr to the clip rate
// and cut, faded and dithered to 8 bits.
#ifndef ROVIVAR_PREPARE_SOUND_PREP_H_
#define ROVIVAR_PREPARE_SOUND_PREP_H_

#include <cstdint>
#include <string>
#include <vector>

namespace rovivar {

struct SoundOptions {
  // Where in the sound the clip begins.
  double start_seconds = 0;
  // Brings the clip's peak to -1 dBFS, raising a quiet sound and lowering
  // one that would clip.
  bool normalize = false;
};

// A sound as the disc carries it: 8-bit unsigned mono samples at 44,100 a
// second, 128 the silence, at most kClipSamples of them; a sound that goes
// on past them fades out over their last 10 ms. Only as much of the file
// is decoded as that takes. Throws FileError(path, reason) when the file
// is not there, cannot be read, is not sound or is cut short, when its
// rate is outside 1,000 to 768,000 a second, and when the start is not
// before its end; std::invalid_argument for a start that is negative or
// not a number. Calls may run in parallel.
std::vector<uint8_t> PrepareSound(const std::string& path,
                                  const SoundOptions& options);

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_SOUND_PREP_H_
