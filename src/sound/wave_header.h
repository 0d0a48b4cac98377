// The header of a plain PCM wave read with no library: the common kind of
// clip in an album's Files, which check and make look at without loading
// a decoder.
#ifndef ROVIVAR_SOUND_WAVE_HEADER_H_
#define ROVIVAR_SOUND_WAVE_HEADER_H_

#include <cstdint>
#include <optional>

#include "platform/file.h"
#include "sound/sound_decoder.h"

namespace rovivar {

// The format of a RIFF WAVE file of `size` bytes whose samples are
// integer PCM of 8 to 32 bits or floats of 32 or 64 (plain or extensible);
// nothing for any other file, which a decoder has to tell. Its length is
// what the file holds of what the header states. Throws FileError when a
// read fails.
std::optional<SoundFormat> ReadPlainWave(InputFile& file, uint64_t size);

}  // namespace rovivar

#endif  // ROVIVAR_SOUND_WAVE_HEADER_H_
