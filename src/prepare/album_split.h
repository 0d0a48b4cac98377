// How a run's pictures are spread over albums when more are given than one
// album holds: as few albums as will do, ALBUM-1, ALBUM-2, ..., filled in
// order and as evenly as can be.
#ifndef ROVIVAR_PREPARE_ALBUM_SPLIT_H_
#define ROVIVAR_PREPARE_ALBUM_SPLIT_H_

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace rovivar {

// The sizes of the albums, in order, for `pictures` pictures of which an
// album holds `per_album` at the most; the larger ones come first (197 by
// 98 give 66, 66, 65). None for no pictures.
std::vector<size_t> SplitSizes(size_t pictures, size_t per_album);

// The albums a run fills, and which of its pictures go into each.
struct AlbumPlan {
  std::vector<std::string> albums;
  std::vector<size_t> starts;  // album i holds pictures starts[i] on
  size_t total = 0;

  // How many pictures album i holds.
  size_t Size(size_t i) const;
  // Album i and the picture number k that picture `index` of the run
  // becomes.
  std::pair<size_t, size_t> Place(size_t index) const;
};

// `pictures` pictures in `album`, or with `split` spread over `album`-1,
// `album`-2, ... of at most `per_album` each.
AlbumPlan PlanAlbums(const std::string& album, size_t pictures, bool split,
                     size_t per_album);

// `plan`'s albums, the same names, holding `pictures` pictures instead, as
// evenly as can be: what is left when some cannot be used. One of them may
// then hold none.
AlbumPlan SpreadOver(const AlbumPlan& plan, size_t pictures);

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_ALBUM_SPLIT_H_
