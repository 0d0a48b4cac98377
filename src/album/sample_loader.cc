/*
 * Fills a track's sample buffer from its clip, if there is one.
 */
#include "album/sample_loader.h"

#include "platform/file.h"

namespace rovivar {

void LoadSamples(const std::string& program_folder, int track_index,
                 SampleBuffer& samples) {
  InputFile clip(ClipPath(program_folder, track_index));
  // The returned count goes unused, since a clip shorter than the buffer is accepted.
  clip.ReadAt(0, samples.data(), samples.size());
  clip.Close();
}

void LoadTrackSamples(const std::string& program_folder, int track_index,
                      SampleBuffer& samples) {
  // Must come before the load, which leaves slots past a short clip untouched.
  samples.fill(kSilence);
  if (FileExists(ClipPath(program_folder, track_index))) {
    LoadSamples(program_folder, track_index, samples);
  }
}

}  // namespace rovivar
