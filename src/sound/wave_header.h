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

// Format tags of the "fmt " chunk.
constexpr uint16_t kWaveTagPcm = 1;
constexpr uint16_t kWaveTagFloat = 3;
constexpr uint16_t kWaveTagExtensible = 0xFFFE;
// The extensible kind's subformat GUID after its leading format tag.
constexpr uint8_t kWaveGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10,
                                       0x00, 0x80, 0x00, 0x00, 0xAA,
                                       0x00, 0x38, 0x9B, 0x71};

// The format of a RIFF WAVE file of `size` bytes whose samples are
// integer PCM of 8 to 32 bits or floats of 32 or 64 (plain or extensible);
// nothing for any other file, which a decoder has to tell. Its length is
// what the file holds of what the header states. Throws FileError when a
// read fails.
std::optional<SoundFormat> ReadPlainWave(InputFile& file, uint64_t size);

}  // namespace rovivar

#endif  // ROVIVAR_SOUND_WAVE_HEADER_H_
