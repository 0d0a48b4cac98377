/*
 * Checks the bitmap encoder in two ways, byte by byte against a computed pattern and by a round
 * trip through the album's loader. The greys of the levels, which the byte check relies on, have a
 * test of their own.
 */
#include "files/picture_bitmap.h"

#include <gtest/gtest.h>

#include "album/picture_loader.h"
#include "album_fixture.h"

namespace rovivar {
namespace {

// Every level, in a pattern that no flip or turn of the picture keeps.
PictureBytes AllLevelsPattern() {
  PictureBytes picture;
  for (size_t i = 0; i < picture.size(); ++i) {
    const int x = int(i % kPictureRowBytes) * 2;
    const int y = int(i / kPictureRowBytes);
    // The left pixel takes the high nibble: byte 41 holds x = 2 and 3 of row 1, levels 5 and 6, so
    // it is 0x56.
    picture[i] = uint8_t((x + 3 * y) % 16 << 4 | (x + 1 + 3 * y) % 16);
  }
  return picture;
}

TEST(PictureBitmapTest, LevelGreysLieInTheMiddleOfTheirRange) {
  for (int level = 0; level < kPictureLevels; ++level) {
    EXPECT_EQ(LevelGrey(level), 16 * level + 8);
    EXPECT_EQ(RoundHex(LevelGrey(level)), level);
  }
}

TEST(PictureBitmapTest, RowsGoBottomUpInGreyPixelsAfterTheHeader) {
  const PictureBytes picture = AllLevelsPattern();
  const std::vector<uint8_t> bitmap = EncodePictureBitmap(picture);
  constexpr size_t kHeader = 54;
  ASSERT_EQ(bitmap.size(), kHeader + 3 * kPictureWidth * kPictureHeight);
  EXPECT_EQ(bitmap[0], 'B');
  EXPECT_EQ(bitmap[1], 'M');
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      // The top row is stored last, so pixel (0, 0) starts at byte 54 + 3 * 79 * 80 = 19014; rows
      // of 240 bytes are a multiple of four and need no padding.
      const size_t at =
          kHeader + 3 * (size_t(kPictureHeight - 1 - y) * kPictureWidth + x);
      const uint8_t grey = LevelGrey((x + 3 * y) % 16);
      ASSERT_EQ(bitmap[at], grey) << x << ", " << y;
      ASSERT_EQ(bitmap[at + 1], grey) << x << ", " << y;
      ASSERT_EQ(bitmap[at + 2], grey) << x << ", " << y;
    }
  }
}

TEST(PictureBitmapTest, TheAlbumLoaderReadsBackEveryLevelInPlace) {
  const PictureBytes picture = AllLevelsPattern();
  AlbumFolder album;
  WriteBytes(album.files() / "0.bmp", EncodePictureBitmap(picture));
  PictureBytes loaded{};
  LoadPicture(PlatformFileSystem(), Album(album.folder()), 0, loaded);
  EXPECT_EQ(loaded, picture);
}

}  // namespace
}  // namespace rovivar
