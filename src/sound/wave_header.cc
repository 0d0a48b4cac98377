/*
 * Walks a RIFF file's chunks from the front, skipping unknown ones, until it has taken the
 * encoding from "fmt " and the length from the head of "data"; the samples themselves are not
 * read. Whatever is cut short, out of order or of another encoding gives nothing rather than an
 * error, which leaves the file to a decoder.
 */
#include "sound/wave_header.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "sound/wave_format.h"
#include "util/little_endian.h"

namespace rovivar {
namespace {

// A wave's chunks before its sound; more are not a plain wave.
constexpr int kMostChunks = 64;

// Compares four bytes without a terminator, so the space in "fmt " counts.
bool Is(const uint8_t* bytes, const char* id) {
  return std::memcmp(bytes, id, kChunkIdBytes) == 0;
}

// FFmpeg's names of the same encodings, so that a wave reads alike
// whichever decoder looked at it.
std::string EncodingName(SampleKind kind, int bits) {
  const std::string size = std::to_string(bits) + "-bit";
  if (kind == SampleKind::kUnsigned) return "PCM unsigned " + size;
  if (kind == SampleKind::kFloat) {
    return "PCM " + size + " floating point little-endian";
  }
  return "PCM signed " + size + " little-endian";
}

// Fills in the encoding from the "fmt " chunk's `bytes`; false when they
// are not of a plain kind.
bool ReadFormatChunk(const uint8_t* bytes, uint32_t size, SoundFormat& format) {
  // A false return may leave `format` half filled; ReadPlainWave then drops it.
  if (size < kPlainFormatBytes) return false;
  uint32_t tag = DecodeLittleEndian(bytes, 2);
  format.channels = int(DecodeLittleEndian(bytes + 2, 2));
  format.sample_rate = int(DecodeLittleEndian(bytes + 4, 4));
  const uint32_t block = DecodeLittleEndian(bytes + 12, 2);
  format.bits = int(DecodeLittleEndian(bytes + 14, 2));
  format.format_name = "WAV";
  if (tag == kWaveTagExtensible) {
    if (size < kExtensibleFormatBytes ||
        std::memcmp(bytes + 26, kWaveGuidTail, sizeof kWaveGuidTail) != 0) {
      return false;
    }
    // The extensible kind keeps its real tag in the GUID's first two bytes, 24 and 25, just before
    // the tail compared above.
    tag = DecodeLittleEndian(bytes + 24, 2);
  }
  if (tag == kWaveTagPcm && format.bits == 8) {
    format.sample_kind = SampleKind::kUnsigned;
  } else if (tag == kWaveTagPcm &&
             (format.bits == 16 || format.bits == 24 || format.bits == 32)) {
    format.sample_kind = SampleKind::kSigned;
  } else if (tag == kWaveTagFloat && (format.bits == 32 || format.bits == 64)) {
    format.sample_kind = SampleKind::kFloat;
  } else {
    return false;
  }
  format.encoding_name = EncodingName(format.sample_kind, format.bits);
  // The block size must agree with the rest: 16-bit stereo needs 2 * 16 / 8 = 4. Refusing zero
  // channels here also keeps the frame division in ReadPlainWave from dividing by zero.
  return format.channels > 0 && format.sample_rate > 0 &&
         block == uint32_t(format.channels * format.bits / 8);
}

}  // namespace

std::optional<SoundFormat> ReadPlainWave(InputFile& file, uint64_t size) {
  uint8_t riff[kRiffHeaderBytes];
  if (file.ReadAt(0, riff, sizeof riff) < sizeof riff || !Is(riff, kRiffId) ||
      !Is(riff + kChunkHeaderBytes, kWaveId)) {
    return std::nullopt;
  }
  SoundFormat format;
  bool has_format = false;
  uint64_t at = kRiffHeaderBytes;
  for (int chunk = 0; chunk < kMostChunks; ++chunk) {
    uint8_t head[kChunkHeaderBytes];
    if (file.ReadAt(at, head, sizeof head) < sizeof head) return std::nullopt;
    const uint32_t chunk_size = DecodeLittleEndian(head + kChunkIdBytes, 4);
    const uint64_t body = at + kChunkHeaderBytes;
    if (Is(head, kFormatChunkId)) {
      uint8_t bytes[kExtensibleFormatBytes] = {};
      // A longer chunk is read only up to the buffer's 40 bytes, while its stated size still goes
      // to ReadFormatChunk.
      const uint32_t wanted = std::min(chunk_size, kExtensibleFormatBytes);
      if (file.ReadAt(body, bytes, wanted) < wanted ||
          !ReadFormatChunk(bytes, chunk_size, format)) {
        return std::nullopt;
      }
      has_format = true;
    } else if (Is(head, kDataChunkId)) {
      if (!has_format) return std::nullopt;
      // A header may promise more than is there: 1,000 bytes stated but 600 held make 150 frames
      // of 16-bit stereo. The chunk's head was read whole, so `body` is not past the file's end.
      const uint64_t held = std::min<uint64_t>(chunk_size, size - body);
      format.frames =
          int64_t(held / uint64_t(format.channels * format.bits / 8));
      format.is_sound = true;
      format.is_wave = true;
      return format;
    }
    // An odd chunk has a pad byte its size leaves out: 5 bytes from 20 put the next head at 26.
    at = body + chunk_size + (chunk_size & 1);
  }
  return std::nullopt;
}

}  // namespace rovivar
