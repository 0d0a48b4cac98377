// Converts an album's pictures and sounds in memory, in parallel across
// the processors and as many photos at once as a budget of memory holds,
// before anything is written, and tells which files cannot be used.
#ifndef ROVIVAR_PREPARE_PREPARE_RUN_H_
#define ROVIVAR_PREPARE_PREPARE_RUN_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/album_files.h"
#include "pictures/picture_codec.h"
#include "platform/file.h"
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

// An input's file that cannot be used: its picture, which leaves the whole
// input out, or its sound, which leaves it without a clip.
struct UnusableFile {
  size_t index;
  bool picture;
  FileError error;
};

struct ConvertedInputs {
  // Entry k holds input k's bitmap and clip, whatever order the threads
  // finish in; empty for an input whose picture cannot be used.
  std::vector<AlbumEntry> entries;
  // In album order.
  std::vector<UnusableFile> unusable;
};

// Converts `inputs`: the photos measured and prepared by `pictures`, as
// many at once as the budget holds (one larger than it alone), the sounds
// decoded by `sounds`. A file that fails to convert is unusable; with
// `keep_going` the rest go on, else the others are left undone and only the
// first in album order is told. Throws what is no fault of a file's (a module
// that does not load, memory that runs out).
ConvertedInputs ConvertInputs(const std::vector<PrepareInput>& inputs,
                              const PrepareOptions& options,
                              const PictureCodec& pictures,
                              const SoundDecoder& sounds, bool keep_going,
                              PrepareStatus& status);

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_PREPARE_RUN_H_
