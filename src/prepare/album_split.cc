#include "prepare/album_split.h"

#include "platform/path.h"

namespace rovivar {

std::vector<size_t> SplitSizes(size_t pictures, size_t per_album) {
  const size_t albums = (pictures + per_album - 1) / per_album;
  std::vector<size_t> sizes;
  for (size_t i = 0; i < albums; ++i) {
    sizes.push_back(pictures / albums + (i < pictures % albums ? 1 : 0));
  }
  return sizes;
}

size_t AlbumPlan::Size(size_t i) const {
  return (i + 1 < starts.size() ? starts[i + 1] : total) - starts[i];
}

std::pair<size_t, size_t> AlbumPlan::Place(size_t index) const {
  size_t i = starts.size() - 1;
  while (starts[i] > index) --i;
  return {i, index - starts[i]};
}

bool HasOwnName(const std::string& album) {
  const std::string name = FileName(album);
  return !name.empty() && name != "." && name != "..";
}

AlbumPlan PlanAlbums(const std::string& album, size_t pictures, bool split,
                     size_t per_album) {
  AlbumPlan plan;
  plan.total = pictures;
  if (!split) {
    plan.albums = {album};
    plan.starts = {0};
    return plan;
  }
  size_t start = 0;
  for (size_t size : SplitSizes(pictures, per_album)) {
    plan.albums.push_back(album + "-" + std::to_string(plan.albums.size() + 1));
    plan.starts.push_back(start);
    start += size;
  }
  return plan;
}

}  // namespace rovivar
