#include "pictures/shrinking_codec.h"

#include "pictures/picture_reduce.h"

namespace rovivar {

PictureBytes ShrinkingCodec::Prepare(const std::string& path,
                                     const PictureOptions& options) const {
  return ReducePicture(shrink_(files_, path, options.fit), options);
}

}  // namespace rovivar
