/*
 * Checks how an 80 by 80, 24-bit bitmap becomes 3200 picture bytes that pack two 4-bit levels
 * each, taken from green alone, and which files are refused with a FileError. The fixture writes a
 * bitmap as picture 0 of a test album, either encoded from a recipe or given as raw bytes, and
 * loads it back through LoadPicture. Accepted variants are compared with a plain bitmap's bytes;
 * refused ones come from altered recipes or from header fields patched after encoding.
 */
#include "album/picture_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "album_fixture.h"
#include "platform/file.h"

namespace rovivar {
namespace {

// Level n covers 16n + 1 to 16n + 16, and 0 joins level 0: 128 is (128 - 1) / 16 = 7 and 129 is 8.
TEST(RoundHexTest, LevelsAtTheirBoundaries) {
  const struct {
    int value, level;
  } cases[] = {{0, 0},   {16, 0},   {17, 1},   {32, 1},   {33, 2},   {128, 7},
               {129, 8}, {224, 13}, {225, 14}, {240, 14}, {241, 15}, {255, 15}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHex(c.value), c.level) << "value " << c.value;
  }
}

class PictureLoaderTest : public ::testing::Test {
 protected:
  PictureBytes Load(const BitmapRecipe& recipe) {
    album_.AddPicture(0, recipe);
    PictureBytes picture{};
    LoadPicture(PlatformFileSystem(), Album(album_.folder()), 0, picture);
    return picture;
  }

  PictureBytes LoadFile(const std::vector<uint8_t>& bytes) {
    WriteBytes(album_.files() / "0.bmp", bytes);
    PictureBytes picture{};
    LoadPicture(PlatformFileSystem(), Album(album_.folder()), 0, picture);
    return picture;
  }

  AlbumFolder album_;
};

// Green 255 at one pixel, 0 elsewhere.
BitmapRecipe OnePixel(int px, int py) {
  BitmapRecipe recipe;
  recipe.green = [=](int x, int y) {
    return uint8_t(x == px && y == py ? 255 : 0);
  };
  return recipe;
}

// An ASSERT in a helper leaves the helper alone, so a mismatch ends this scan at the first wrong
// byte and the caller goes on.
void ExpectOnlyByte(const PictureBytes& picture, size_t index, uint8_t value) {
  for (size_t i = 0; i < picture.size(); ++i) {
    ASSERT_EQ(picture[i], i == index ? value : 0) << "byte " << i;
  }
}

// Byte y * 40 + x / 2 holds pixel (x, y), an even x in the high half: (79, 79) gives 79 * 40 + 39
// = 3199, low half.
TEST_F(PictureLoaderTest, TopLeftAndBottomRightLandInPlace) {
  ExpectOnlyByte(Load(OnePixel(0, 0)), 0, 0xF0);
  ExpectOnlyByte(Load(OnePixel(79, 79)), 3199, 0x0F);
  ExpectOnlyByte(Load(OnePixel(1, 0)), 0, 0x0F);
  ExpectOnlyByte(Load(OnePixel(0, 79)), 3160, 0xF0);
}

TEST_F(PictureLoaderTest, HeaderKindsAndRowOrdersGiveTheSamePicture) {
  BitmapRecipe recipe;
  recipe.green = [](int x, int y) { return uint8_t((x * 7 + y * 13) % 256); };
  recipe.blue = 0xAA;
  recipe.red = 0x55;
  const PictureBytes plain = Load(recipe);
  EXPECT_EQ(plain[0], 0);
  // Greens 14 and 21 at x = 2 and 3 round to levels 0 and 1, so the byte is 0x01.
  EXPECT_EQ(plain[1], (RoundHex(14) << 4) | RoundHex(21));

  BitmapRecipe no_colour = recipe;  // blue and red play no part
  no_colour.blue = no_colour.red = 0;
  EXPECT_EQ(Load(no_colour), plain);

  BitmapRecipe v5 = recipe;  // what common editors write
  v5.info_header_size = 124;
  EXPECT_EQ(Load(v5), plain);

  BitmapRecipe top_down = recipe;
  top_down.height = -80;
  EXPECT_EQ(Load(top_down), plain);

  BitmapRecipe gap = recipe;  // pixels after a gap past the headers
  gap.pixel_offset = 200;
  EXPECT_EQ(Load(gap), plain);
}

TEST_F(PictureLoaderTest, ExactSizeLoadsOneByteLessFails) {
  std::vector<uint8_t> bytes = EncodeBitmap(OnePixel(79, 79));
  // 54 header bytes and 80 rows of 240 make 19'254; only the last red byte may go missing.
  bytes.resize(19'253);  // up to the last pixel's green byte
  ExpectOnlyByte(LoadFile(bytes), 3199, 0x0F);
  bytes.resize(19'252);
  EXPECT_THROW(LoadFile(bytes), FileError);
}

// A default bitmap with the 32-bit header field at `offset` replaced.
std::vector<uint8_t> Patched(size_t offset, uint32_t value) {
  std::vector<uint8_t> bytes = EncodeBitmap(BitmapRecipe());
  // Lowest byte first, as bitmap headers store numbers: -80 goes in as B0 FF FF FF.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(value >> (8 * i));
  return bytes;
}

std::vector<uint8_t> Encoded(std::function<void(BitmapRecipe&)> change) {
  BitmapRecipe recipe;
  change(recipe);
  std::vector<uint8_t> bytes = EncodeBitmap(recipe);
  // Padding leaves the header as the reason for a refusal, not missing pixel data.
  bytes.resize(std::max<size_t>(bytes.size(), 19'300), 0);  // never short
  return bytes;
}

TEST_F(PictureLoaderTest, RejectsOtherKindsOfFile) {
  std::vector<uint8_t> not_bm = EncodeBitmap(BitmapRecipe());
  not_bm[0] = 'X';
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"8-bit palette", Encoded([](BitmapRecipe& s) { s.bits_per_pixel = 8; })},
      {"32-bit", Encoded([](BitmapRecipe& s) { s.bits_per_pixel = 32; })},
      {"RLE", Encoded([](BitmapRecipe& s) { s.compression = 1; })},
      {"bit fields", Encoded([](BitmapRecipe& s) { s.compression = 3; })},
      {"79 wide", Encoded([](BitmapRecipe& s) { s.width = 79; })},
      {"81 high", Encoded([](BitmapRecipe& s) { s.height = 81; })},
      {"79 high top-down", Encoded([](BitmapRecipe& s) { s.height = -79; })},
      {"core header",
       Encoded([](BitmapRecipe& s) { s.info_header_size = 12; })},
      {"short info header",
       Encoded([](BitmapRecipe& s) { s.info_header_size = 39; })},
      {"huge info header", Patched(14, 0xFFFFFFF0)},
      {"negative width", Patched(18, uint32_t(-80))},
      {"offset into the header", Patched(10, 53)},
      {"offset past the end", Patched(10, 0x7FFFFFFF)},
      {"largest offset", Patched(10, 0xFFFFFFFF)},
      {"not BM", not_bm},
      {"empty", {}},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(LoadFile(c.bytes), FileError) << c.what;
  }
}

TEST_F(PictureLoaderTest, FailureNamesThePicture) {
  try {
    // A hundred zero bytes do not start with BM, so the load must throw.
    LoadFile(std::vector<uint8_t>(100, 0));
    FAIL() << "loaded";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), Album(album_.folder()).PicturePath(0));
  }
}

}  // namespace
}  // namespace rovivar
