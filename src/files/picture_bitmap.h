// The picture files prepare and extract write into an album's Files
// folder: 80 x 80 grey bitmaps that show each level as the disc does.
#ifndef ROVIVAR_FILES_PICTURE_BITMAP_H_
#define ROVIVAR_FILES_PICTURE_BITMAP_H_

#include <cstdint>
#include <vector>

#include "album/album.h"

namespace rovivar {

// A picture's pixels take one of 16 levels; level L shows as the grey
// 16 L + 8, the middle of the colour bytes the album's loader reads as L.
constexpr int kPictureLevels = 16;
constexpr int kLevelStep = 256 / kPictureLevels;
constexpr uint8_t LevelGrey(int level) {
  return uint8_t(kLevelStep * level + kLevelStep / 2);
}

// The level of pixel (x, y) of `picture`, y = 0 the top row.
int PictureLevel(const PictureBytes& picture, int x, int y);

// An uncompressed 24-bit bitmap with the common 54-byte header, rows
// bottom-up, every pixel grey: red, green and blue LevelGrey of its level.
std::vector<uint8_t> EncodePictureBitmap(const PictureBytes& picture);

}  // namespace rovivar

#endif  // ROVIVAR_FILES_PICTURE_BITMAP_H_
