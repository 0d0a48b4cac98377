/*
 * Works out how many pictures go into each album and where a picture lands. A first plan and a
 * respread one both end in PlanOf, which turns sizes into running starts; Size and Place read
 * those starts back.
 */
#include "prepare/album_split.h"

namespace rovivar {

namespace {

// The pictures spread over `albums`, in order, the larger ones first.
std::vector<size_t> SpreadSizes(size_t pictures, size_t albums) {
  std::vector<size_t> sizes;
  for (size_t i = 0; i < albums; ++i) {
    // The remainder goes one each to the first albums: 100 over 3 gives 34, 33, 33.
    sizes.push_back(pictures / albums + (i < pictures % albums ? 1 : 0));
  }
  return sizes;
}

// `albums` holding the pictures of `sizes` in turn.
AlbumPlan PlanOf(std::vector<std::string> albums,
                 const std::vector<size_t>& sizes) {
  AlbumPlan plan;
  plan.albums = std::move(albums);
  for (size_t size : sizes) {
    plan.starts.push_back(plan.total);
    plan.total += size;
  }
  return plan;
}

}  // namespace

std::vector<size_t> SplitSizes(size_t pictures, size_t per_album) {
  // Rounds up, so 99 by 98 makes 2 albums; `per_album` must not be 0.
  return SpreadSizes(pictures, (pictures + per_album - 1) / per_album);
}

size_t AlbumPlan::Size(size_t i) const {
  return (i + 1 < starts.size() ? starts[i + 1] : total) - starts[i];
}

std::pair<size_t, size_t> AlbumPlan::Place(size_t index) const {
  // Searches from the last album back and stops at the latest start's 0; `index` must be below
  // `total`, or an empty last album could be named.
  size_t i = starts.size() - 1;
  while (starts[i] > index) --i;
  return {i, index - starts[i]};
}

AlbumPlan PlanAlbums(const std::string& album, size_t pictures, bool split,
                     size_t per_album) {
  if (!split) return PlanOf({album}, {pictures});
  const std::vector<size_t> sizes = SplitSizes(pictures, per_album);
  std::vector<std::string> albums;
  for (size_t i = 1; i <= sizes.size(); ++i) {
    albums.push_back(album + "-" + std::to_string(i));
  }
  return PlanOf(std::move(albums), sizes);
}

AlbumPlan SpreadOver(const AlbumPlan& plan, size_t pictures) {
  return PlanOf(plan.albums, SpreadSizes(pictures, plan.albums.size()));
}

}  // namespace rovivar
