// The name check's findings give a file: as below the album's folder.
#ifndef ROVIVAR_CHECK_FINDING_PATH_H_
#define ROVIVAR_CHECK_FINDING_PATH_H_

#include <string>

#include "album/album.h"

namespace rovivar {

// `path` below the album's folder as findings name it ("Files/5.bmp"), or
// as it is when it lies elsewhere.
std::string InAlbum(const Album& album, const std::string& path);

}  // namespace rovivar

#endif  // ROVIVAR_CHECK_FINDING_PATH_H_
