// Converts an album's pictures and sounds in memory, in parallel across
// the processors and as many photos at once as a budget of memory holds,
// before anything is written: all of them or none.
#ifndef ROVIVAR_PREPARE_PREPARE_RUN_H_
#define ROVIVAR_PREPARE_PREPARE_RUN_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/album_files.h"
#include "pictures/picture_codec.h"
#include "prepare/decode_budget.h"
#include "prepare/prepare_inputs.h"
#include "prepare/sound_prep.h"

namespace rovivar {

struct PrepareOptions {
  PictureOptions picture;
  SoundOptions sound;
  // Inputs converted at once, at most: 0 for one a processor the process
  // may use, and never more than those.
  size_t jobs = 0;
  // Bytes the photos being decoded may hold together, as DecodeBytes
  // tells them.
  uint64_t decode_budget = DefaultDecodeBudget();
};

// What decoding a photo of `measure` holds at its peak, near enough: the
// whole of what its decoder hands over when it holds it whole, else a
// strip of it.
uint64_t DecodeBytes(const PictureMeasure& measure);

// Told of each input as it is converted, in the order they finish:
// `done` of `total` are converted, the last of them input `index`.
class PrepareStatus {
 public:
  virtual ~PrepareStatus() = default;
  virtual void Converted(size_t done, size_t total, size_t index) = 0;
  // The sound of input `index` ends before the start asked for, so its
  // clip is taken from its beginning; `seconds` is its length, negative
  // when the file does not tell.
  virtual void SoundFromBeginning(size_t index, double seconds) = 0;
};

// Entry k holds input k's bitmap and clip, whatever order the threads
// finish in; the photos are measured and prepared by `pictures`, the
// sounds decoded by `sounds`. A photo larger than the budget is decoded
// alone. Throws the failure of
// the first input, in album order, that failed (FileError naming the
// file); the others are then left undone.
std::vector<AlbumEntry> ConvertInputs(const std::vector<PrepareInput>& inputs,
                                      const PrepareOptions& options,
                                      const PictureCodec& pictures,
                                      const SoundDecoder& sounds,
                                      PrepareStatus& status);

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_PREPARE_RUN_H_
