// Any file as clip 0, into the run's buffer: its first bytes become the
// samples, the rest of the buffer stays silent.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "album/sample_loader.h"
#include "example_files.h"
#include "fuzz_folder.h"
#include "platform/file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& folder = rovivar::FuzzFolder();
  rovivar::WriteBytes(folder / "Files" / "0.wav",
                      std::vector<uint8_t>(data, data + size));
  rovivar::SampleBuffer samples;
  samples.fill(rovivar::kSilence);
  rovivar::LoadSamples(rovivar::PlatformFileSystem(),
                       rovivar::Album(folder.string()), 0, samples);
  const size_t taken = std::min(size, samples.size());
  if (!std::equal(data, data + taken, samples.begin())) __builtin_trap();
  if (std::any_of(samples.begin() + taken, samples.end(),
                  [](uint8_t s) { return s != rovivar::kSilence; })) {
    __builtin_trap();
  }
  return 0;
}
