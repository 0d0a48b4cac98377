// The picture files prepare and extract write into an album's Files
// folder: 80 x 80 grey bitmaps that show each level as the disc does.
#ifndef ROVIVAR_FILES_PICTURE_BITMAP_H_
#define ROVIVAR_FILES_PICTURE_BITMAP_H_

#include <cstdint>
#include <vector>

#include "album/album.h"

namespace rovivar {

// An uncompressed 24-bit bitmap with the common 54-byte header, rows
// bottom-up, every pixel grey: red, green and blue LevelGrey of its level.
std::vector<uint8_t> EncodePictureBitmap(const PictureBytes& picture);

}  // namespace rovivar

#endif  // ROVIVAR_FILES_PICTURE_BITMAP_H_
