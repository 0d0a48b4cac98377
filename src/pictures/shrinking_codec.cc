/*
 * Picks the factor for a decoder's shrink on load, and joins a library's two functions, held as
 * pointers, to the shared reduce.
 */
#include "pictures/shrinking_codec.h"

#include <algorithm>

#include "pictures/picture_reduce.h"

namespace rovivar {

uint32_t LoadShrink(uint32_t width, uint32_t height, Fit fit) {
  const uint32_t side =
      fit == Fit::kPad ? std::max(width, height) : std::min(width, height);
  for (const uint32_t factor : {8u, 4u, 2u}) {
    // With a side of 80 the thresholds are 1280, 640 and 320: a side of 1000 gives 4, which leaves
    // 250.
    if (side >= 2 * factor * uint32_t(kPictureWidth)) return factor;
  }
  return 1;
}

PictureMeasure ShrinkingCodec::Measure(const std::string& path, Fit fit) const {
  return measure_(files_, path, fit);
}

PictureBytes ShrinkingCodec::Prepare(const std::string& path,
                                     const PictureOptions& options) const {
  return ReducePicture(shrink_(files_, path, options.fit), options);
}

}  // namespace rovivar
