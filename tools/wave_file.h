// PCM wave files of every plain kind, written with no library: the example
// sounds, and the tests' sounds of each kind a recorder writes.
#ifndef ROVIVAR_TOOLS_WAVE_FILE_H_
#define ROVIVAR_TOOLS_WAVE_FILE_H_

#include <cstdint>
#include <string>
#include <vector>

namespace rovivar {

enum class WaveSamples {
  kUnsigned8,
  kSigned16,
  kSigned24,
  kSigned32,
  kFloat32,
  kFloat64
};

struct WaveKind {
  WaveSamples samples = WaveSamples::kSigned16;
  // The extensible header (format tag 0xFFFE and a subformat GUID).
  bool extensible = false;
};

// The wave file of `samples`, interleaved frames of `channels`, -1 to 1
// (rounded to the nearest step and clipped for the integer kinds; floats
// as they are).
std::vector<uint8_t> EncodePcmWave(const std::vector<double>& samples,
                                   int channels, int rate, WaveKind kind);

// Writes it to `path`. Throws FileError.
void WritePcmWave(const std::string& path, const std::vector<double>& samples,
                  int channels, int rate, WaveKind kind);

}  // namespace rovivar

#endif  // ROVIVAR_TOOLS_WAVE_FILE_H_
