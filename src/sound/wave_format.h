// The RIFF WAVE format as the programs write and read it: the chunks'
// names and sizes and the sample encodings' tags, for the clip writer,
// the plain wave reader and the tests' wave writer alike.
#ifndef ROVIVAR_SOUND_WAVE_FORMAT_H_
#define ROVIVAR_SOUND_WAVE_FORMAT_H_

#include <cstdint>

namespace rovivar {

// A file is "RIFF", the size of what follows, "WAVE"; then chunks of an
// id, a size and the size's bytes, padded to an even count.
constexpr char kRiffId[] = "RIFF";
constexpr char kWaveId[] = "WAVE";
constexpr char kFormatChunkId[] = "fmt ";
constexpr char kDataChunkId[] = "data";
constexpr uint32_t kChunkIdBytes = 4;
constexpr uint32_t kChunkHeaderBytes = 8;
constexpr uint32_t kRiffHeaderBytes = kChunkHeaderBytes + kChunkIdBytes;

// "fmt " of the plain kind and of the extensible one.
constexpr uint32_t kPlainFormatBytes = 16;
constexpr uint32_t kExtensibleFormatBytes = 40;

// The canonical header: the RIFF header, a plain "fmt " chunk and the
// "data" chunk's head.
constexpr uint32_t kCanonicalHeaderBytes =
    kRiffHeaderBytes + kChunkHeaderBytes + kPlainFormatBytes +
    kChunkHeaderBytes;
static_assert(kCanonicalHeaderBytes == 44);

// Format tags of the "fmt " chunk.
constexpr uint16_t kWaveTagPcm = 1;
constexpr uint16_t kWaveTagFloat = 3;
constexpr uint16_t kWaveTagExtensible = 0xFFFE;
// The extensible kind's subformat GUID after its leading format tag.
constexpr uint8_t kWaveGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10,
                                       0x00, 0x80, 0x00, 0x00, 0xAA,
                                       0x00, 0x38, 0x9B, 0x71};

}  // namespace rovivar

#endif  // ROVIVAR_SOUND_WAVE_FORMAT_H_
