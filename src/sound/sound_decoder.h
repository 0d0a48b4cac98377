// The sound decoder's interface: what kind of sound a file holds, and its
// first seconds as mono samples at one rate. Plain data only, so that a
// decoder can live in a module opened at run time.
#ifndef ROVIVAR_SOUND_SOUND_DECODER_H_
#define ROVIVAR_SOUND_SOUND_DECODER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "util/number_text.h"

namespace rovivar {

// Why an empty file is no sound, whoever looks at it.
constexpr char kEmptyFileReason[] = "the file is empty";
// Why a file that reads, a video say, gives no sound.
constexpr char kNoSoundTrackReason[] = "the file holds no sound track";

// Rates no real recording is made at; a header that claims one is broken.
constexpr int kMinSoundRate = 1'000;
constexpr int kMaxSoundRate = 768'000;

// Why a sound at `rate`, outside them, is not decoded.
inline std::string RateOutsideReason(int rate) {
  return "a sample rate of " + Count(rate) + " Hz is outside " +
         Count(kMinSoundRate) + " to " + Count(kMaxSoundRate) + " Hz";
}

enum class SampleKind { kSigned, kUnsigned, kFloat, kCompressed };

struct SoundFormat {
  // False for a file that is not read as sound; only `reason` is set then.
  bool is_sound = false;
  std::string reason;
  // Then whether the file is one a decoder reads, a video say, that holds
  // no sound track: a phone's Live Photo clip with its sound off.
  bool no_sound_track = false;
  // A RIFF WAVE file (plain or extensible).
  bool is_wave = false;
  // The file format's short name: "WAV", "FLAC", "OGG", "MP3", "MP4", ...
  std::string format_name;
  SampleKind sample_kind = SampleKind::kSigned;
  // Bits a sample for the uncompressed and lossless kinds, 0 for the others.
  int bits = 0;
  // The encoding's name: "PCM signed 16-bit little-endian", "AAC", ...
  std::string encoding_name;
  int channels = 0;
  int sample_rate = 0;
  // The sound's length in frames (one sample of each channel), as the file
  // states it; 0 when it does not.
  int64_t frames = 0;
};

// What to decode: `most_samples` mono samples at `rate` a second from
// `start_seconds` (0 or more, finite) on.
struct SoundRequest {
  double start_seconds = 0;
  int rate = 0;
  size_t most_samples = 0;
};

struct DecodedSound {
  // The channels' mean, -1 to 1 for the integer kinds (floats may go past
  // it), silence for samples that are not numbers; fewer than asked for
  // only when the sound ends.
  std::vector<float> samples;
  // The sound ends before the start asked for, so the samples are taken
  // from its beginning instead.
  bool from_beginning = false;
  // Then its length in seconds, negative when the file does not tell.
  double seconds = -1;
};

class SoundDecoder {
 public:
  virtual ~SoundDecoder() = default;

  // Reads what kind of sound the file at `path` holds. Throws FileError
  // when the file is not there, is not a regular file or cannot be read;
  // a file that is not sound is a result, not an error.
  virtual SoundFormat Probe(const std::string& path) const = 0;

  // Decodes only as much of the file as `request` takes. Throws
  // FileError(path, reason) when the file is not there or cannot be read,
  // is not sound, holds no sound track, is cut short, or has a rate
  // outside 1,000 to 768,000 a second. Calls may run in parallel.
  virtual DecodedSound Decode(const std::string& path,
                              const SoundRequest& request) const = 0;
};

}  // namespace rovivar

#endif  // ROVIVAR_SOUND_SOUND_DECODER_H_
