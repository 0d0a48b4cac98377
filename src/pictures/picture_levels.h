// Reduces an 80 x 80 picture of brightness to the disc's 16 levels, each
// level judged by the grey it shows as (LevelGrey).
#ifndef ROVIVAR_PICTURES_PICTURE_LEVELS_H_
#define ROVIVAR_PICTURES_PICTURE_LEVELS_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "album/album.h"

namespace rovivar {

constexpr size_t kPicturePixels = size_t{kPictureWidth} * kPictureHeight;

// 8-bit brightness on the sRGB scale, 0 black, rows top first.
using GreyPicture = std::array<uint8_t, kPicturePixels>;

// The level whose grey is nearest to `grey`.
int NearestLevel(float grey);

// Every pixel at the level whose grey is nearest to it.
PictureBytes NearestLevels(const GreyPicture& grey);

// Floyd-Steinberg error diffusion, rows scanned back and forth: each pixel
// at its nearest level, the difference from that level's grey spread onto
// the pixels not yet set, so areas between two levels keep their
// brightness on average. Only the greys the levels can show are aimed at,
// so the error of a black or white area does not run on into its
// neighbours.
PictureBytes DiffusedLevels(const GreyPicture& grey);

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_PICTURE_LEVELS_H_
