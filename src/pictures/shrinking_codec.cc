#include "pictures/shrinking_codec.h"

#include "pictures/picture_reduce.h"
#include "png/grey_png.h"

namespace rovivar {

PictureBytes ShrinkingCodec::Prepare(const std::string& path,
                                     const PictureOptions& options) const {
  return ReducePicture(shrink_(files_, path, options.fit), options);
}

std::vector<uint8_t> ShrinkingCodec::EncodeGreyPng(
    const std::vector<uint8_t>& pixels, int width, int height) const {
  return rovivar::EncodeGreyPng(pixels, width, height);
}

}  // namespace rovivar
