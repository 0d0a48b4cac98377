/*
 * Copies a clip's bytes from offset 0, any header included, straight into the sample buffer.
 */
#include "album/sample_loader.h"

#include "platform/file.h"

namespace rovivar {

void LoadSamples(FileSystem& files, const Album& album, int track_index,
                 SampleBuffer& samples) {
  InputFile clip(files, album.ClipPath(track_index));
  clip.ReadAt(0, samples.data(), samples.size());
  clip.Close();
}

void LoadTrackSamples(FileSystem& files, const Album& album, int track_index,
                      SampleBuffer& samples) {
  // Must precede the load: a missing or short clip leaves the remaining samples as they were.
  samples.fill(kSilence);
  if (FileExists(files, album.ClipPath(track_index))) {
    LoadSamples(files, album, track_index, samples);
  }
}

}  // namespace rovivar
