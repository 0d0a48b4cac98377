// The sheet is laid out in plain memory with the project's own font, and
// encoded by the picture codec: no font engine starts for a few digits.
#include "preview/contact_sheet.h"

#include <algorithm>

#include "album/album.h"
#include "preview/sheet_font.h"

namespace rovivar {
namespace {

constexpr int kCellWidth = kSheetPictureWidth + kSheetGap;
constexpr int kCellHeight = kSheetPictureHeight + kSheetLabelHeight + kSheetGap;
// The digits stand on the font's baseline; the row under it holds only
// tails, which the labels lack.
constexpr int kDigitHeight = (kGlyphRows - 1) * kFontScale;
// A crossed-out cell's frame and strokes.
constexpr int kCrossStroke = 3;

class Sheet {
 public:
  explicit Sheet(size_t cells)
      : size_(SheetSize(cells)),
        pixels_(size_t(size_.x) * size_t(size_.y), kSheetPaper) {}

  // Each picture row is set out once and copied to the sheet rows it
  // covers.
  void DrawPicture(size_t cell, const PictureBytes& picture) {
    const SheetPoint corner = SheetPicturePosition(cell);
    for (int y = 0; y < kPictureHeight; ++y) {
      uint8_t* first = Row(corner.y + y * kSheetScale) + corner.x;
      for (int x = 0; x < kPictureWidth; ++x) {
        std::fill_n(first + x * kSheetScale, kSheetScale,
                    LevelGrey(PictureLevel(picture, x, y)));
      }
      for (int copy = 1; copy < kSheetScale; ++copy) {
        std::copy_n(first, kSheetPictureWidth,
                    Row(corner.y + y * kSheetScale + copy) + corner.x);
      }
    }
  }

  // A frame and both diagonals over bare paper: no picture draws that
  // next to a label with a "?".
  void CrossOut(size_t cell) {
    const SheetPoint corner = SheetPicturePosition(cell);
    for (int y = 0; y < kSheetPictureHeight; ++y) {
      uint8_t* row = Row(corner.y + y) + corner.x;
      const bool edge =
          y < kCrossStroke || y >= kSheetPictureHeight - kCrossStroke;
      if (edge) {
        std::fill_n(row, kSheetPictureWidth, kSheetInk);
        continue;
      }
      std::fill_n(row, kCrossStroke, kSheetInk);
      std::fill_n(row + kSheetPictureWidth - kCrossStroke, kCrossStroke,
                  kSheetInk);
      const int x = y * kSheetPictureWidth / kSheetPictureHeight;
      std::fill_n(row + std::max(0, x - kCrossStroke / 2), kCrossStroke,
                  kSheetInk);
      std::fill_n(row + std::min(kSheetPictureWidth - kCrossStroke,
                                 kSheetPictureWidth - 1 - x - kCrossStroke / 2),
                  kCrossStroke, kSheetInk);
    }
  }

  // Centred in the label band under the picture.
  void DrawLabel(size_t cell, const std::string& label) {
    const SheetPoint corner = SheetPicturePosition(cell);
    Text(label, corner.x + (kSheetPictureWidth - TextWidth(label)) / 2,
         corner.y + kSheetPictureHeight +
             (kSheetLabelHeight - kDigitHeight) / 2);
  }

  void DrawTitle() {
    Text(SheetTitle(), kSheetGap,
         kSheetGap + (kSheetTitleHeight - kSheetGap - kTextHeight) / 2);
  }

  std::vector<uint8_t> Take() { return std::move(pixels_); }

 private:
  uint8_t* Row(int y) { return pixels_.data() + size_t(y) * size_t(size_.x); }

  void Text(const std::string& text, int left, int top) {
    DrawText(text, left, top, kSheetInk, pixels_.data(), size_.x, size_.x,
             size_.y);
  }

  SheetPoint size_;
  std::vector<uint8_t> pixels_;
};

}  // namespace

SheetPoint SheetSize(size_t cells) {
  const size_t shown = std::max<size_t>(cells, 1);
  const size_t columns = std::min<size_t>(shown, kSheetColumns);
  const size_t rows = (shown + kSheetColumns - 1) / kSheetColumns;
  const int grid = kSheetGap + int(columns) * kCellWidth;
  return {std::max(grid, 2 * kSheetGap + TextWidth(SheetTitle())),
          kSheetGap + kSheetTitleHeight + int(rows) * kCellHeight};
}

SheetPoint SheetPicturePosition(size_t cell) {
  return {
      kSheetGap + int(cell % kSheetColumns) * kCellWidth,
      kSheetGap + kSheetTitleHeight + int(cell / kSheetColumns) * kCellHeight};
}

std::string SheetTitle() {
  return "cell k: picture k.bmp, track k + 1 on the disc";
}

std::string CellLabel(const SheetCell& cell) {
  return std::to_string(cell.file_number) + (cell.picture ? "" : "?");
}

std::vector<uint8_t> DrawContactSheet(const std::vector<SheetCell>& cells) {
  Sheet sheet(cells.size());
  sheet.DrawTitle();
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].picture) {
      sheet.DrawPicture(i, *cells[i].picture);
    } else {
      sheet.CrossOut(i);
    }
    sheet.DrawLabel(i, CellLabel(cells[i]));
  }
  return sheet.Take();
}

std::vector<uint8_t> EncodeContactSheet(const std::vector<SheetCell>& cells,
                                        GreyPngEncoder encode) {
  const SheetPoint size = SheetSize(cells.size());
  return encode(DrawContactSheet(cells), size.x, size.y);
}

}  // namespace rovivar
