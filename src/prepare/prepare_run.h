// Converts an album's pictures and sounds in memory, in parallel across
// the cores, before anything is written, and tells which files cannot be
// used.
#ifndef ROVIVAR_PREPARE_PREPARE_RUN_H_
#define ROVIVAR_PREPARE_PREPARE_RUN_H_

#include <cstddef>
#include <vector>

#include "files/album_files.h"
#include "pictures/picture_codec.h"
#include "platform/file.h"
#include "prepare/prepare_inputs.h"
#include "prepare/sound_prep.h"

namespace rovivar {

struct PrepareOptions {
  PictureOptions picture;
  SoundOptions sound;
};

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

// Converts `inputs`: the photos prepared by `pictures`, the sounds decoded
// by `sounds`. A file that fails to convert is unusable; with `keep_going`
// the rest go on, else the others are left undone and only the first in
// album order is told. Throws what is no fault of a file's (a module that
// does not load, memory that runs out).
ConvertedInputs ConvertInputs(const std::vector<PrepareInput>& inputs,
                              const PrepareOptions& options,
                              const PictureCodec& pictures,
                              const SoundDecoder& sounds, bool keep_going,
                              PrepareStatus& status);

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_PREPARE_RUN_H_
