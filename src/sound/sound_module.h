// The sound module: the FFmpeg decoder (FFmpeg's libraries and libsoxr)
// built as one shared module that rovivar-cli opens the first time a
// command decodes a sound that is not a plain wave. Between the module and
// the program pass only C data and an error value, never a C++ type or
// exception; the ABI number says which layout of them a module speaks.
#ifndef ROVIVAR_SOUND_SOUND_MODULE_H_
#define ROVIVAR_SOUND_SOUND_MODULE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/sound_decoder.h"

extern "C" {

// Raised with every change to what follows.
constexpr uint32_t kSoundModuleAbi = 2;

// A failure: its FileError::Kind and reason, the path being the caller's
// own. Texts are cut to the space they have.
struct RovivarSoundError {
  int kind;
  char reason[512];
};

// SoundFormat, field by field; sample_kind is a SampleKind.
struct RovivarSoundFormat {
  int is_sound;
  char reason[512];
  int is_wave;
  char format_name[64];
  int sample_kind;
  int bits;
  char encoding_name[128];
  int channels;
  int sample_rate;
  int64_t frames;
};

// DecodedSound but for its samples, which go to the caller's memory.
struct RovivarDecodedSound {
  size_t count;
  int from_beginning;
  double seconds;
};

// The calls return 0 when done, else nonzero with `error` set.
struct RovivarSoundCalls {
  uint32_t abi;
  int (*probe)(const char* path, RovivarSoundFormat* format,
               RovivarSoundError* error);
  // `samples` holds room for most_samples.
  int (*decode)(const char* path, double start_seconds, int rate,
                size_t most_samples, float* samples,
                RovivarDecodedSound* decoded, RovivarSoundError* error);
};

// The module's one export, looked up by its name.
__attribute__((visibility("default"))) const RovivarSoundCalls*
RovivarSoundModule(void);

}  // extern "C"

namespace rovivar {

class FileSystem;

constexpr char kSoundModuleEntry[] = "RovivarSoundModule";

// Where rovivar-cli looks for the module: beside its own executable (a
// build folder), then where the package installs it.
std::vector<std::string> SoundModulePaths(FileSystem& files);

// Opens the first of `paths` that is there, else the last, and returns its
// calls. Throws FileError(path, reason) when it does not load, lacks its
// entry or speaks another ABI.
const RovivarSoundCalls& LoadSoundModule(FileSystem& files,
                                         const std::vector<std::string>& paths);

// The decoder in the module at `paths`, opened at its first call; a module
// that does not load fails that call, and the next one tries again.
std::unique_ptr<SoundDecoder> ModuleSoundDecoder(
    FileSystem& files, std::vector<std::string> paths);

}  // namespace rovivar

#endif  // ROVIVAR_SOUND_SOUND_MODULE_H_
