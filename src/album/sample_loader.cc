#include "album/sample_loader.h"

#include "platform/file.h"

namespace rovivar {

void LoadSamples(FileSystem& files, const std::string& program_folder,
                 int track_index, SampleBuffer& samples) {
  InputFile clip(files, ClipPath(program_folder, track_index));
  clip.ReadAt(0, samples.data(), samples.size());
  clip.Close();
}

void LoadTrackSamples(FileSystem& files, const std::string& program_folder,
                      int track_index, SampleBuffer& samples) {
  samples.fill(kSilence);
  if (FileExists(files, ClipPath(program_folder, track_index))) {
    LoadSamples(files, program_folder, track_index, samples);
  }
}

}  // namespace rovivar
