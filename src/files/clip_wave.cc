/*
 * Builds a clip's wave file in memory, the header field by field in file order and then the
 * samples untouched.
 */
#include "files/clip_wave.h"

#include "util/little_endian.h"

namespace rovivar {
namespace {

// The array type holds an id to its exact length; its closing zero byte stays out of the file.
void PutId(std::vector<uint8_t>& out, const char (&id)[kChunkIdBytes + 1]) {
  out.insert(out.end(), id, id + kChunkIdBytes);
}

}  // namespace

std::vector<uint8_t> EncodeClipWave(const std::vector<uint8_t>& samples) {
  constexpr uint16_t kChannels = 1;
  constexpr uint16_t kBitsPerSample = 8;
  constexpr uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
  // At one byte a sample, the count of samples is also the data size.
  const uint32_t data_bytes = uint32_t(samples.size());

  std::vector<uint8_t> out;
  out.reserve(kClipHeaderBytes + samples.size());
  // For 1,000 samples the RIFF size is 44 - 8 + 1,000 = 1,036, while the data chunk's is 1,000.
  PutId(out, kRiffId);
  // What follows the RIFF chunk's own tag and size.
  PutLittleEndian(
      out, uint32_t(kClipHeaderBytes - kChunkHeaderBytes) + data_bytes, 4);
  PutId(out, kWaveId);
  PutId(out, kFormatChunkId);
  PutLittleEndian(out, kPlainFormatBytes, 4);
  PutLittleEndian(out, kWaveTagPcm, 2);
  PutLittleEndian(out, kChannels, 2);
  PutLittleEndian(out, kClipRate, 4);
  PutLittleEndian(out, kClipRate * kBlockAlign, 4);  // bytes a second
  PutLittleEndian(out, kBlockAlign, 2);
  PutLittleEndian(out, kBitsPerSample, 2);
  PutId(out, kDataChunkId);
  PutLittleEndian(out, data_bytes, 4);
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

}  // namespace rovivar
