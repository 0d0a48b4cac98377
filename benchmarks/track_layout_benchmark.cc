// Building one track's frames in memory.
#include <benchmark/benchmark.h>

#include "album/track_file.h"

namespace rovivar {
namespace {

// Times LayOutFrames alone: its inputs are filled once before the loop, and every iteration reuses
// them and the same layout.
void BM_BuildTrack(benchmark::State& state) {
  TrackLayout layout;
  SampleBuffer samples;
  PictureBytes picture;
  for (size_t n = 0; n < samples.size(); ++n) samples[n] = uint8_t(n);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint8_t(i * 7);
  for (auto _ : state) {
    layout.LayOutFrames(picture, samples);
    // Without these two the compiler could drop the frame writes, as nothing here reads them.
    benchmark::DoNotOptimize(layout.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFramesBytes));
}
BENCHMARK(BM_BuildTrack);

}  // namespace
}  // namespace rovivar

BENCHMARK_MAIN();
