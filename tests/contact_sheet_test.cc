#include "preview/contact_sheet.h"

#include <gtest/gtest.h>

#include "album_fixture.h"
#include "png/grey_png.h"
#include "preview/sheet_font.h"
#include "sheet_fixture.h"

namespace rovivar {
namespace {

PictureBytes MakePicture(const LevelOf& level) {
  PictureBytes picture{};
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; x += 2) {
      picture[size_t(y) * kPictureRowBytes + size_t(x) / 2] =
          static_cast<uint8_t>(level(x, y) << 4 | level(x + 1, y));
    }
  }
  return picture;
}

// The sheet of `cells` as it is drawn, before it is encoded.
GreyImage SheetOf(const std::vector<SheetCell>& cells) {
  const SheetPoint size = SheetSize(cells.size());
  return {size.x, size.y, DrawContactSheet(cells)};
}

// The pixels of cell i's label band.
std::vector<uint8_t> LabelBand(const GreyImage& sheet, size_t cell) {
  const SheetPoint corner = SheetPicturePosition(cell);
  std::vector<uint8_t> pixels;
  for (int y = 0; y < kSheetLabelHeight; ++y) {
    for (int x = 0; x < kSheetPictureWidth; ++x) {
      pixels.push_back(
          sheet.at(corner.x + x, corner.y + kSheetPictureHeight + y));
    }
  }
  return pixels;
}

const LevelOf kDiagonal = [](int x, int y) { return (x + y) % 16; };
const LevelOf kColumns = [](int x, int) { return x / 5; };
const LevelOf kRowsDown = [](int, int y) { return 15 - y / 5; };

TEST(ContactSheetTest, ThreePicturesInTheirLevelsWithTheirNumbers) {
  const GreyImage sheet = SheetOf({{0, MakePicture(kDiagonal)},
                                   {1, MakePicture(kColumns)},
                                   {2, MakePicture(kRowsDown)}});
  const SheetPoint size = SheetSize(3);
  ASSERT_EQ(sheet.width, size.x);
  ASSERT_EQ(sheet.height, size.y);
  EXPECT_EQ(size.x, kSheetGap + 3 * (kSheetPictureWidth + kSheetGap));
  EXPECT_TRUE(ShowsPicture(sheet, 0, kDiagonal));
  EXPECT_TRUE(ShowsPicture(sheet, 1, kColumns));
  EXPECT_TRUE(ShowsPicture(sheet, 2, kRowsDown));
  for (size_t cell = 0; cell < 3; ++cell) {
    const InkSpan ink = LabelInk(sheet, cell);
    EXPECT_GT(ink.dark_pixels, 10) << cell;
    // One digit, centred under its picture.
    EXPECT_LT(ink.last - ink.first, kGlyphAdvance) << cell;
    EXPECT_NEAR((ink.first + ink.last) / 2, kSheetPictureWidth / 2, 4) << cell;
  }
  // Each number its own digit.
  EXPECT_NE(LabelBand(sheet, 0), LabelBand(sheet, 1));
  EXPECT_NE(LabelBand(sheet, 1), LabelBand(sheet, 2));
  EXPECT_NE(LabelBand(sheet, 0), LabelBand(sheet, 2));
  // The paper between the pictures and around the title stays blank.
  const SheetPoint second = SheetPicturePosition(1);
  EXPECT_TRUE(AllPaper(sheet, second.x - kSheetGap,
                       kSheetGap + kSheetTitleHeight, kSheetGap,
                       size.y - kSheetGap - kSheetTitleHeight));
  EXPECT_TRUE(AllPaper(sheet, 0, 0, size.x, kSheetGap));
  EXPECT_FALSE(AllPaper(sheet, kSheetGap, kSheetGap, size.x - 2 * kSheetGap,
                        kSheetTitleHeight - kSheetGap));
}

TEST(ContactSheetTest, RowsOfTenAndCrossedOutCells) {
  std::vector<SheetCell> cells;
  for (int k = 0; k < 12; ++k) cells.push_back({k, MakePicture(kColumns)});
  cells[3].picture.reset();
  const GreyImage sheet = SheetOf(cells);
  const SheetPoint size = SheetSize(12);
  ASSERT_EQ(sheet.width, size.x);
  ASSERT_EQ(sheet.height, size.y);
  EXPECT_EQ(size.x, SheetPicturePosition(9).x + kSheetPictureWidth + kSheetGap);
  EXPECT_EQ(SheetPicturePosition(10).x, SheetPicturePosition(0).x);
  EXPECT_GT(
      SheetPicturePosition(10).y,
      SheetPicturePosition(0).y + kSheetPictureHeight + kSheetLabelHeight);
  EXPECT_TRUE(ShowsPicture(sheet, 10, kColumns));
  EXPECT_TRUE(ShowsPicture(sheet, 11, kColumns));

  // The cell without picture: ink at its corners and its middle, where
  // the diagonals cross, paper between them.
  const SheetPoint crossed = SheetPicturePosition(3);
  const int w = kSheetPictureWidth, h = kSheetPictureHeight;
  for (const auto& [x, y] : {std::pair{0, 0},
                             {w - 1, 0},
                             {0, h - 1},
                             {w - 1, h - 1},
                             {w / 2, h / 2},
                             {w / 4, h / 4},
                             {3 * w / 4, h / 4}}) {
    EXPECT_EQ(sheet.at(crossed.x + x, crossed.y + y), kSheetInk)
        << x << "," << y;
  }
  EXPECT_TRUE(AllPaper(sheet, crossed.x + w / 2 - 10, crossed.y + 10, 20, 20));
  // Its label is its number and a "?", wider than the number alone.
  const InkSpan three = LabelInk(sheet, 3);
  const InkSpan two = LabelInk(sheet, 2);
  EXPECT_GT(three.last - three.first, kGlyphAdvance);
  EXPECT_LT(two.last - two.first, kGlyphAdvance);
  EXPECT_EQ(CellLabel(cells[3]), "3?");

  // Two digits spread wider than one.
  const InkSpan one = LabelInk(sheet, 1);
  const InkSpan eleven = LabelInk(sheet, 11);
  EXPECT_GT(eleven.last - eleven.first, one.last - one.first);
  // The second row's last eight places are bare paper.
  const SheetPoint after = SheetPicturePosition(12);
  EXPECT_TRUE(
      AllPaper(sheet, after.x, after.y, size.x - after.x, size.y - after.y));
}

TEST(ContactSheetTest, NoPicturesMakeASheetOfItsTitleAlone) {
  const GreyImage sheet = SheetOf({});
  ASSERT_EQ(sheet.width, SheetSize(0).x);
  ASSERT_EQ(sheet.height, SheetSize(0).y);
  // The title fits, with the gaps beside it.
  EXPECT_GE(sheet.width, 2 * kSheetGap + TextWidth(SheetTitle()));
  const int grid_top = kSheetGap + kSheetTitleHeight;
  EXPECT_TRUE(
      AllPaper(sheet, 0, grid_top, sheet.width, sheet.height - grid_top));
  EXPECT_FALSE(AllPaper(sheet, 0, 0, sheet.width, grid_top));
}

// The PNG holds the sheet's very pixels, and its size.
TEST(ContactSheetTest, ThePngDecodesToTheSheetDrawn) {
  std::vector<SheetCell> cells;
  for (int k = 0; k < 13; ++k) cells.push_back({k, MakePicture(kDiagonal)});
  cells[4].picture.reset();
  TempFolder folder;
  const auto path = folder.path() / "sheet.png";
  WriteBytes(path, EncodeContactSheet(cells, EncodeGreyPng));
  const GreyImage sheet = LoadPng(path);
  EXPECT_EQ(sheet.width, SheetSize(cells.size()).x);
  EXPECT_EQ(sheet.height, SheetSize(cells.size()).y);
  EXPECT_EQ(sheet.pixels, DrawContactSheet(cells));
}

// A character the font lacks would set as a blank: every one the sheet
// uses draws, and no two digits alike.
TEST(ContactSheetTest, TheFontHasEveryCharacterTheSheetSets) {
  const auto drawn = [](char c) {
    std::vector<uint8_t> pixels(size_t(kGlyphAdvance) * kTextHeight,
                                kSheetPaper);
    DrawText(std::string(1, c), 0, 0, kSheetInk, pixels.data(), kGlyphAdvance,
             kGlyphAdvance, kTextHeight);
    return pixels;
  };
  const std::vector<uint8_t> blank = drawn(' ');
  for (char c : SheetTitle() + "0123456789?") {
    if (c == ' ') continue;
    EXPECT_NE(drawn(c), blank) << c;
  }
  for (char a = '0'; a <= '9'; ++a) {
    for (char b = char(a + 1); b <= '9'; ++b) EXPECT_NE(drawn(a), drawn(b));
  }
}

}  // namespace
}  // namespace rovivar
