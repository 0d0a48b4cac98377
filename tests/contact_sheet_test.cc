#include "preview/contact_sheet.h"

#include <gtest/gtest.h>

#include "album_fixture.h"
#include "platform/file.h"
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

void WriteContactSheet(const std::vector<SheetCell>& cells,
                       const std::string& path) {
  ContactSheet sheet;
  for (const SheetCell& cell : cells) sheet.Add(cell);
  sheet.Write(path);
}

const LevelOf kDiagonal = [](int x, int y) { return (x + y) % 16; };
const LevelOf kColumns = [](int x, int) { return x / 5; };
const LevelOf kRowsDown = [](int, int y) { return 15 - y / 5; };

TEST(ContactSheetTest, ThreePicturesInTheirLevelsWithTheirNumbers) {
  TempFolder folder;
  const auto path = folder.path() / "sheet.png";
  WriteContactSheet({{1, MakePicture(kDiagonal)},
                     {2, MakePicture(kColumns)},
                     {3, MakePicture(kRowsDown)}},
                    path.string());
  const GreyImage sheet = LoadPng(path);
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
    EXPECT_LT(ink.last - ink.first, kSheetPictureWidth / 4) << cell;
    EXPECT_NEAR((ink.first + ink.last) / 2, kSheetPictureWidth / 2, 4) << cell;
  }
  // Each number its own digit.
  const auto band = [&](size_t cell) {
    const SheetPoint corner = SheetPicturePosition(cell);
    std::vector<uint8_t> pixels;
    for (int y = 0; y < kSheetLabelHeight; ++y) {
      for (int x = 0; x < kSheetPictureWidth; ++x) {
        pixels.push_back(
            sheet.at(corner.x + x, corner.y + kSheetPictureHeight + y));
      }
    }
    return pixels;
  };
  EXPECT_NE(band(0), band(1));
  EXPECT_NE(band(1), band(2));
  EXPECT_NE(band(0), band(2));
  // The paper between the pictures and above them stays blank.
  const SheetPoint second = SheetPicturePosition(1);
  EXPECT_TRUE(AllPaper(sheet, second.x - kSheetGap, 0, kSheetGap, size.y));
  EXPECT_TRUE(AllPaper(sheet, 0, 0, size.x, kSheetGap));
}

TEST(ContactSheetTest, RowsOfTenAndCellsWithoutPicture) {
  std::vector<SheetCell> cells;
  for (int number = 1; number <= 12; ++number) {
    cells.push_back({number, MakePicture(kColumns)});
  }
  cells[3].picture.reset();
  TempFolder folder;
  const auto path = folder.path() / "sheet.png";
  WriteContactSheet(cells, path.string());
  const GreyImage sheet = LoadPng(path);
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
  const SheetPoint blank = SheetPicturePosition(3);
  EXPECT_TRUE(AllPaper(sheet, blank.x, blank.y, kSheetPictureWidth,
                       kSheetPictureHeight));
  EXPECT_GT(LabelInk(sheet, 3).dark_pixels, 10);
  // Two digits spread wider than one.
  const InkSpan one = LabelInk(sheet, 0);
  const InkSpan eleven = LabelInk(sheet, 10);
  EXPECT_GT(eleven.last - eleven.first, one.last - one.first);
  // The second row's last eight places are bare paper.
  const SheetPoint after = SheetPicturePosition(12);
  EXPECT_TRUE(
      AllPaper(sheet, after.x, after.y, size.x - after.x, size.y - after.y));
}

TEST(ContactSheetTest, NoPicturesMakeABlankSheet) {
  TempFolder folder;
  const auto path = folder.path() / "sheet.png";
  WriteContactSheet({}, path.string());
  const GreyImage sheet = LoadPng(path);
  ASSERT_EQ(sheet.width, SheetSize(1).x);
  ASSERT_EQ(sheet.height, SheetSize(1).y);
  EXPECT_TRUE(AllPaper(sheet, 0, 0, sheet.width, sheet.height));
}

TEST(ContactSheetTest, AnUnwritablePlaceNamesThePathAndTheReason) {
  TempFolder folder;
  const std::string path = (folder.path() / "absent" / "sheet.png").string();
  try {
    WriteContactSheet({{1, MakePicture(kDiagonal)}}, path);
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), path);
    EXPECT_EQ(error.reason(), "No such file or directory");
  }
}

}  // namespace
}  // namespace rovivar
