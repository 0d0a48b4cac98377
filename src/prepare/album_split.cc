#include "prepare/album_split.h"

namespace rovivar {

std::vector<size_t> SplitSizes(size_t pictures, size_t per_album) {
  const size_t albums = (pictures + per_album - 1) / per_album;
  std::vector<size_t> sizes;
  for (size_t i = 0; i < albums; ++i) {
    sizes.push_back(pictures / albums + (i < pictures % albums ? 1 : 0));
  }
  return sizes;
}

}  // namespace rovivar
