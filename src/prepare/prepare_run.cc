#include "prepare/prepare_run.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "files/clip_wave.h"
#include "files/picture_bitmap.h"

namespace rovivar {
namespace {

// Inputs converted at once, however many cores there are. An input in
// flight holds up to about 12 MiB (a large PNG cannot shrink as it loads,
// so it passes through libvips' buffers at full width), on top of about
// 40 MiB for the program and its libraries: this many keep the peak near
// 240 MiB on a machine of any size, and use every core of most.
constexpr size_t kMaxInFlight = 16;

struct Converted {
  AlbumEntry entry;
  PreparedSound sound;
};

Converted Convert(const PrepareInput& input, const PrepareOptions& options,
                  const PictureCodec& pictures, const SoundDecoder& sounds) {
  Converted done;
  done.entry.bitmap =
      EncodePictureBitmap(pictures.Prepare(input.picture, options.picture));
  if (input.sound) {
    done.sound = PrepareSound(*input.sound, options.sound, sounds);
    done.entry.wave = EncodeClipWave(done.sound.samples);
  }
  return done;
}

}  // namespace

std::vector<AlbumEntry> ConvertInputs(const std::vector<PrepareInput>& inputs,
                                      const PrepareOptions& options,
                                      const PictureCodec& pictures,
                                      const SoundDecoder& sounds,
                                      PrepareStatus& status) {
  std::vector<AlbumEntry> entries(inputs.size());
  std::vector<std::exception_ptr> failures(inputs.size());
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex reporting;
  size_t done = 0;
  auto work = [&] {
    for (size_t k; !failed && (k = next++) < inputs.size();) {
      Converted converted;
      try {
        converted = Convert(inputs[k], options, pictures, sounds);
      } catch (...) {
        // A thread cannot throw to its caller: the failure waits here.
        failures[k] = std::current_exception();
        failed = true;
        continue;
      }
      entries[k] = std::move(converted.entry);
      std::lock_guard<std::mutex> lock(reporting);
      if (converted.sound.from_beginning) {
        status.SoundFromBeginning(k, converted.sound.seconds);
      }
      status.Converted(++done, inputs.size(), k);
    }
  };
  const size_t threads =
      std::min({inputs.size(), kMaxInFlight,
                size_t(std::max(1u, std::thread::hardware_concurrency()))});
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  return entries;
}

}  // namespace rovivar
