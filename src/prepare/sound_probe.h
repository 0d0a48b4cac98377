// What kind of sound a file holds, as libsndfile reads it: enough to tell
// whether the album maker, which takes a clip's bytes as they are, plays
// it as meant or as noise.
#ifndef ROVIVAR_PREPARE_SOUND_PROBE_H_
#define ROVIVAR_PREPARE_SOUND_PROBE_H_

#include <cstdint>
#include <string>

namespace rovivar {

enum class SampleKind { kSigned, kUnsigned, kFloat, kCompressed };

struct SoundFormat {
  // False for a file libsndfile does not read as sound; only `reason`
  // is set then.
  bool is_sound = false;
  std::string reason;
  // A RIFF WAVE file (plain or extensible).
  bool is_wave = false;
  // The file format's short name: "WAV", "FLAC", "OGG", "MP3", ...
  std::string format_name;
  SampleKind sample_kind = SampleKind::kSigned;
  // Bits a sample for the uncompressed kinds, 0 for the others.
  int bits = 0;
  // libsndfile's name for the encoding: "Signed 16 bit PCM", "Vorbis", ...
  std::string encoding_name;
  int channels = 0;
  int sample_rate = 0;
  // The sound's length in frames (one sample of each channel).
  int64_t frames = 0;
};

// Whether the album maker's raw reading plays the sound as meant: 8-bit
// unsigned mono PCM at 44,100 samples a second.
bool PlaysAsMeant(const SoundFormat& format);

// Reads the header of the sound file at `path`. Throws FileError when the
// file is not there or cannot be read; a file that is not sound is a
// result, not an error.
SoundFormat ProbeSound(const std::string& path);

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_SOUND_PROBE_H_
