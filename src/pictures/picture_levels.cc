#include "pictures/picture_levels.h"

#include <algorithm>
#include <utility>

#include "album/album.h"

namespace rovivar {
namespace {

using Levels = std::array<uint8_t, kPicturePixels>;

constexpr int kTopLevel = kPictureLevels - 1;

PictureBytes Pack(const Levels& levels) {
  PictureBytes picture;
  for (size_t i = 0; i < picture.size(); ++i) {
    picture[i] = uint8_t(levels[2 * i] << 4 | levels[2 * i + 1]);
  }
  return picture;
}

}  // namespace

int NearestLevel(float grey) {
  return std::min(kTopLevel, int(grey) / kLevelStep);
}

PictureBytes NearestLevels(const GreyPicture& grey) {
  Levels levels;
  std::transform(grey.begin(), grey.end(), levels.begin(),
                 [](uint8_t v) { return uint8_t(NearestLevel(v)); });
  return Pack(levels);
}

PictureBytes DiffusedLevels(const GreyPicture& grey) {
  constexpr float kDarkest = LevelGrey(0);
  constexpr float kBrightest = LevelGrey(kTopLevel);
  // The error owed to each pixel of this row and the next; one spare
  // column each side takes what would fall off the picture.
  std::array<float, kPictureWidth + 2> here{}, below{};
  Levels levels;
  for (int y = 0; y < kPictureHeight; ++y) {
    // Every other row runs right to left, so the error does not always
    // flow the same way and flat greys show no diagonal streaks.
    const bool leftwards = y % 2 == 1;
    const int ahead = leftwards ? -1 : 1;
    for (int n = 0; n < kPictureWidth; ++n) {
      const int x = leftwards ? kPictureWidth - 1 - n : n;
      const size_t i = size_t(y) * kPictureWidth + x;
      const float wanted =
          std::clamp(grey[i] + here[x + 1], kDarkest, kBrightest);
      const int level = NearestLevel(wanted);
      const float error = wanted - LevelGrey(level);
      here[x + 1 + ahead] += error * 7 / 16;
      below[x + 1 - ahead] += error * 3 / 16;
      below[x + 1] += error * 5 / 16;
      below[x + 1 + ahead] += error * 1 / 16;
      levels[i] = uint8_t(level);
    }
    std::swap(here, below);
    below.fill(0);
  }
  return Pack(levels);
}

}  // namespace rovivar
