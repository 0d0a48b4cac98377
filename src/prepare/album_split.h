// How many pictures go into each album when more are given than one album
// holds: as few albums as will do, filled as evenly as can be.
#ifndef ROVIVAR_PREPARE_ALBUM_SPLIT_H_
#define ROVIVAR_PREPARE_ALBUM_SPLIT_H_

#include <cstddef>
#include <vector>

namespace rovivar {

// The sizes of the albums, in order, for `pictures` pictures of which an
// album holds `per_album` at the most; the larger ones come first (197 by
// 98 give 66, 66, 65). None for no pictures.
std::vector<size_t> SplitSizes(size_t pictures, size_t per_album);

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_ALBUM_SPLIT_H_
