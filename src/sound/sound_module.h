// The sound module: the FFmpeg decoder (FFmpeg's libraries and libsoxr)
// built as a module that rovivar-cli opens the first time a command
// decodes a sound that is not a plain wave.
#ifndef ROVIVAR_SOUND_SOUND_MODULE_H_
#define ROVIVAR_SOUND_SOUND_MODULE_H_

#include <memory>
#include <string>
#include <vector>

#include "sound/sound_decoder.h"

namespace rovivar {

class FileSystem;

// Where rovivar-cli looks for the module: beside its own executable (a
// build folder), then where the package installs it.
std::vector<std::string> SoundModulePaths(FileSystem& files);

// The decoder of the module at `paths`, over `files`, opened at its first
// call; a module that does not load fails that call, and the next one
// tries again.
std::unique_ptr<SoundDecoder> ModuleSoundDecoder(
    FileSystem& files, std::vector<std::string> paths);

}  // namespace rovivar

#endif  // ROVIVAR_SOUND_SOUND_MODULE_H_
