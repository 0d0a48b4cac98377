// Copies a track's sound clip, taken as raw 8-bit samples from its first
// byte on (a wave header included), into the track's samples.
#ifndef ROVIVAR_ALBUM_SAMPLE_LOADER_H_
#define ROVIVAR_ALBUM_SAMPLE_LOADER_H_

#include <string>

#include "album/album.h"

namespace rovivar {

class FileSystem;

// Overwrites the first slots of `samples` with the bytes of Files/k.wav;
// slots past the clip's end keep their value. Only as much of the clip
// as the track carries is read. Throws FileError.
void LoadSamples(FileSystem& files, const Album& album, int track_index,
                 SampleBuffer& samples);

// The sound track k carries: silence in every slot, then LoadSamples
// where FileExists finds Files/k.wav. Throws FileError.
void LoadTrackSamples(FileSystem& files, const Album& album, int track_index,
                      SampleBuffer& samples);

}  // namespace rovivar

#endif  // ROVIVAR_ALBUM_SAMPLE_LOADER_H_
