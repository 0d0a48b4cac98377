// Converts an album's pictures and sounds in memory, in parallel across
// the cores, before anything is written: all of them or none.
#ifndef ROVIVAR_PREPARE_PREPARE_RUN_H_
#define ROVIVAR_PREPARE_PREPARE_RUN_H_

#include <cstddef>
#include <vector>

#include "files/album_files.h"
#include "pictures/picture_codec.h"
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

// Entry k holds input k's bitmap and clip, whatever order the threads
// finish in; the photos are prepared by `pictures`, the sounds decoded by
// `sounds`. Throws the failure of
// the first input, in album order, that failed (FileError naming the
// file); the others are then left undone.
std::vector<AlbumEntry> ConvertInputs(const std::vector<PrepareInput>& inputs,
                                      const PrepareOptions& options,
                                      const PictureCodec& pictures,
                                      const SoundDecoder& sounds,
                                      PrepareStatus& status);

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_PREPARE_RUN_H_
