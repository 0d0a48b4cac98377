// What kind of sound a file holds: enough to tell whether the album
// maker, which takes a clip's bytes as they are, plays it as meant or as
// noise. Used by check, and by make's look at Files.
#ifndef ROVIVAR_SOUND_SOUND_PROBE_H_
#define ROVIVAR_SOUND_SOUND_PROBE_H_

#include <string>

#include "sound/sound_decoder.h"

namespace rovivar {

class FileSystem;

// Whether the album maker's raw reading plays the sound as meant: 8-bit
// unsigned mono PCM at 44,100 samples a second.
bool PlaysAsMeant(const SoundFormat& format);

// Reads the header of the sound file at `path` through `files`: a plain PCM
// wave here, any other file through `decoder`, which is asked of nothing else
// (so that the common clips need no decoder loaded). Throws FileError when the
// file is not there, is not a regular file or cannot be read; a file that is
// not sound is a result, not an error.
SoundFormat ProbeSound(FileSystem& files, const std::string& path,
                       const SoundDecoder& decoder);

}  // namespace rovivar

#endif  // ROVIVAR_SOUND_SOUND_PROBE_H_
