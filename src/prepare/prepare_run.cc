/*
 * Converts each input's picture and sound on several threads and gathers the results by input
 * index, so the order of finishing does not matter. The threads draw indices from one atomic
 * counter and share a memory gate that holds back photo decoding. A file's own failure is kept as
 * a record beside its input; other exceptions wait until the threads are joined and are then
 * rethrown to the caller.
 */
#include "prepare/prepare_run.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "files/clip_wave.h"
#include "files/picture_bitmap.h"
#include "platform/processors.h"
#include "prepare/memory_gate.h"

namespace rovivar {
namespace {

// Rows of a photo decoded in strips that the decoder and the shrink after
// it hold at once: a 4,096-pixel-wide PNG in flight holds about 12 MiB.
constexpr uint64_t kStripRows = 1024;

// `unusable` holds one file at most, since the sound is tried only once the picture has succeeded.
struct Converted {
  AlbumEntry entry;
  PreparedSound sound;
  std::optional<UnusableFile> unusable;
};

// Runs `step`, one file's conversion; a failure that is the file's own
// makes it `unusable` and answers false.
template <typename Step>
bool TryFile(const Step& step, size_t index, bool picture,
             std::optional<UnusableFile>& unusable) {
  try {
    step();
    return true;
  } catch (const FileError& error) {
    // Not charged to the file: it passes through Convert and ends the run even with `keep_going`.
    if (error.kind() == FileError::Kind::kNotSupported) throw;
    unusable = UnusableFile{index, picture, error};
    return false;
  }
}

Converted Convert(size_t index, const PrepareInput& input,
                  const PrepareOptions& options, const PictureCodec& pictures,
                  const SoundDecoder& sounds, MemoryGate& gate) {
  Converted done;
  const bool picture = TryFile(
      [&] {
        // Measured before the hold is taken, as the measure sets its size. The hold lasts until
        // the bitmap is encoded and is gone before the sound is decoded.
        const MemoryGate::Hold hold(
            gate,
            DecodeBytes(pictures.Measure(input.picture, options.picture.fit)));
        done.entry.bitmap = EncodePictureBitmap(
            pictures.Prepare(input.picture, options.picture));
      },
      index, true, done.unusable);
  if (picture && input.sound &&
      TryFile(
          [&] {
            done.sound = PrepareSound(*input.sound, options.sound, sounds);
          },
          index, false, done.unusable)) {
    done.entry.wave = EncodeClipWave(done.sound.samples);
  }
  return done;
}

}  // namespace

uint64_t DecodeBytes(const PictureMeasure& measure) {
  // A picture 4,096 wide and 3,000 high with 3 bands of 1 byte counts 1,024 rows in strips,
  // 12,582,912 bytes, but all 3,000 when whole, 36,864,000. `rows` is 64-bit and comes first, so
  // the product does not overflow in a narrower type.
  const uint64_t rows = measure.decode == PictureDecode::kWhole
                            ? measure.height
                            : std::min<uint64_t>(measure.height, kStripRows);
  return rows * measure.width * uint64_t(measure.bands) *
         uint64_t(measure.band_bytes);
}

ConvertedInputs ConvertInputs(const std::vector<PrepareInput>& inputs,
                              const PrepareOptions& options,
                              const PictureCodec& pictures,
                              const SoundDecoder& sounds, bool keep_going,
                              PrepareStatus& status) {
  ConvertedInputs out;
  out.entries.resize(inputs.size());
  std::vector<std::optional<UnusableFile>> unusable(inputs.size());
  std::vector<std::exception_ptr> failures(inputs.size());
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  std::mutex reporting;
  size_t done = 0;
  MemoryGate gate(options.decode_budget);
  auto work = [&] {
    // `stop` is tested before an index is drawn, and a drawn index is always finished. So when
    // input 5 fails while 3 is in work, 3 still gets its result, and the first failure in album
    // order is known.
    for (size_t k; !stop && (k = next++) < inputs.size();) {
      Converted converted;
      try {
        converted = Convert(k, inputs[k], options, pictures, sounds, gate);
      } catch (...) {
        // A thread cannot throw to its caller: the failure waits here.
        failures[k] = std::current_exception();
        stop = true;
        continue;
      }
      if (converted.unusable && !keep_going) stop = true;
      out.entries[k] = std::move(converted.entry);
      // Also held through the status calls, so they come one at a time with `done` rising. An
      // input whose picture is unusable is counted but not reported.
      std::lock_guard<std::mutex> lock(reporting);
      ++done;
      unusable[k] = std::move(converted.unusable);
      if (unusable[k] && unusable[k]->picture) continue;
      if (converted.sound.from_beginning) {
        status.SoundFromBeginning(k, converted.sound.seconds);
      }
      status.Converted(done, inputs.size(), k);
    }
  };
  const size_t processors = UsableProcessors();
  // With 8 processors, 3 inputs and `jobs` 0 this gives 3; with no inputs it gives 1, whose loop
  // ends at once.
  const size_t threads =
      std::max<size_t>(1, std::min({inputs.size(), processors,
                                    options.jobs ? options.jobs : processors}));
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread does a share of the work itself.
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  for (std::optional<UnusableFile>& file : unusable) {
    if (!file) continue;
    out.unusable.push_back(std::move(*file));
    if (!keep_going) break;
  }
  return out;
}

}  // namespace rovivar
