/*
 * Turns samples held as doubles into the bytes of a wave file, and can save them. The encoder
 * works out the sizes first, since the header states them ahead of the data, then appends the
 * header fields in file order and converts the samples one by one. One bit-width helper serves
 * both the header and the sample conversion, which keeps the two in agreement.
 */
#include "wave_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/file.h"
#include "platform/file_system.h"
#include "sound/wave_format.h"
#include "util/little_endian.h"

namespace rovivar {
namespace {

int Bits(WaveSamples samples) {
  switch (samples) {
    case WaveSamples::kUnsigned8:
      return 8;
    case WaveSamples::kSigned16:
      return 16;
    case WaveSamples::kSigned24:
      return 24;
    case WaveSamples::kSigned32:
    case WaveSamples::kFloat32:
      return 32;
    case WaveSamples::kFloat64:
      return 64;
  }
  return 0;
}

bool IsFloat(WaveSamples samples) {
  return samples == WaveSamples::kFloat32 || samples == WaveSamples::kFloat64;
}

// Floats keep their bit pattern. Integers scale by the largest positive step, so 16 bits gives
// -32767 to 32767 and -32768 is never written.
void PutSample(std::vector<uint8_t>& out, double v, WaveSamples samples) {
  if (samples == WaveSamples::kFloat32) {
    const float f = float(v);
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    PutLittleEndian(out, bits, 4);
    return;
  }
  if (samples == WaveSamples::kFloat64) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // The low half goes first, so the two 4-byte writes form one little-endian 8-byte value.
    PutLittleEndian(out, uint32_t(bits), 4);
    PutLittleEndian(out, uint32_t(bits >> 32), 4);
    return;
  }
  const int bits = Bits(samples);
  const double most = std::ldexp(1.0, bits - 1) - 1;
  const double step = std::round(std::clamp(v, -1.0, 1.0) * most);
  if (samples == WaveSamples::kUnsigned8) {
    // Eight-bit samples are stored unsigned around 128: -1 becomes 1, 0 becomes 128 and 1 becomes
    // 255.
    out.push_back(uint8_t(128 + int(step)));
    return;
  }
  PutLittleEndian(out, uint32_t(int32_t(step)), bits / 8);
}

}  // namespace

std::vector<uint8_t> EncodePcmWave(const std::vector<double>& samples,
                                   int channels, int rate, WaveKind kind) {
  const int bits = Bits(kind.samples);
  const uint16_t tag = IsFloat(kind.samples) ? kWaveTagFloat : kWaveTagPcm;
  // Bytes in one frame across the channels: 2 channels of 16 bits make 4.
  const uint32_t block = uint32_t(channels * bits / 8);
  const uint32_t format_bytes =
      kind.extensible ? kExtensibleFormatBytes : kPlainFormatBytes;
  const uint32_t data_bytes = uint32_t(samples.size()) * uint32_t(bits / 8);
  // The canonical header already counts a plain format chunk, so that part is swapped for the size
  // in use.
  const uint32_t header_bytes =
      kCanonicalHeaderBytes - kPlainFormatBytes + format_bytes;
  std::vector<uint8_t> out;
  out.reserve(header_bytes + data_bytes);
  const auto put_id = [&out](const char* id) {
    out.insert(out.end(), id, id + kChunkIdBytes);
  };
  put_id(kRiffId);
  // What follows the RIFF chunk's own id and size.
  PutLittleEndian(out, header_bytes - kChunkHeaderBytes + data_bytes, 4);
  put_id(kWaveId);
  put_id(kFormatChunkId);
  PutLittleEndian(out, format_bytes, 4);
  PutLittleEndian(out, kind.extensible ? kWaveTagExtensible : tag, 2);
  PutLittleEndian(out, uint32_t(channels), 2);
  PutLittleEndian(out, uint32_t(rate), 4);
  PutLittleEndian(out, uint32_t(rate) * block, 4);
  PutLittleEndian(out, block, 2);
  PutLittleEndian(out, uint32_t(bits), 2);
  if (kind.extensible) {
    // 22 covers what follows: 2 valid bits, 4 speaker mask, 2 tag and the 14-byte GUID tail.
    PutLittleEndian(out, 22, 2);              // the extension's size
    PutLittleEndian(out, uint32_t(bits), 2);  // valid bits
    PutLittleEndian(out, 0, 4);               // no speaker positions
    // The real sample format, as the GUID's first two bytes; the main tag only says extensible.
    PutLittleEndian(out, tag, 2);
    out.insert(out.end(), std::begin(kWaveGuidTail), std::end(kWaveGuidTail));
  }
  put_id(kDataChunkId);
  PutLittleEndian(out, data_bytes, 4);
  for (double v : samples) PutSample(out, v, kind.samples);
  return out;
}

void WritePcmWave(const std::string& path, const std::vector<double>& samples,
                  int channels, int rate, WaveKind kind) {
  // Encoding comes before opening, so if it throws, the path is untouched.
  const std::vector<uint8_t> bytes =
      EncodePcmWave(samples, channels, rate, kind);
  OutputFile file(PlatformFileSystem(), path);
  file.Write(bytes.data(), bytes.size());
  file.Close();
}

}  // namespace rovivar
