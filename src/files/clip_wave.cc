/*
 * Builds a clip's wave file in memory, header fields first and in file order, then the samples
 * unchanged.
 */
#include "files/clip_wave.h"

#include "files/little_endian.h"

namespace rovivar {
namespace {

// Takes a four-letter literal, whose fifth char is the terminator and is left out; a tag of
// another length does not compile.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeClipWave(const std::vector<uint8_t>& samples) {
  constexpr uint32_t kFormatChunkBytes = 16;
  constexpr uint16_t kPcm = 1;
  constexpr uint16_t kChannels = 1;
  constexpr uint16_t kBitsPerSample = 8;
  constexpr uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
  const uint32_t data_bytes = uint32_t(samples.size());

  std::vector<uint8_t> out;
  out.reserve(kClipHeaderBytes + samples.size());
  // The RIFF size leaves out its own eight bytes: 100 samples make a 144-byte file and a size
  // field of 136.
  PutTag(out, "RIFF");
  // What follows the RIFF chunk's own tag and size.
  PutLittleEndian(out, uint32_t(kClipHeaderBytes - 8) + data_bytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLittleEndian(out, kFormatChunkBytes, 4);
  PutLittleEndian(out, kPcm, 2);
  PutLittleEndian(out, kChannels, 2);
  PutLittleEndian(out, kClipRate, 4);
  PutLittleEndian(out, kClipRate * kBlockAlign, 4);  // bytes a second
  PutLittleEndian(out, kBlockAlign, 2);
  PutLittleEndian(out, kBitsPerSample, 2);
  PutTag(out, "data");
  PutLittleEndian(out, data_bytes, 4);
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

}  // namespace rovivar
