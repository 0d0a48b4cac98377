// The sheet is laid out in plain memory; libvips draws the digits and
// encodes the PNG (sheet_render.cc). Starting libvips and its fonts costs
// more than reading every track, so that runs beside the reading.
#include "preview/contact_sheet.h"

#include <algorithm>

#include "files/picture_bitmap.h"
#include "preview/sheet_render.h"

namespace rovivar {
namespace {

constexpr int kCellWidth = kSheetPictureWidth + kSheetGap;
constexpr int kCellHeight = kSheetPictureHeight + kSheetLabelHeight + kSheetGap;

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

  // Dark ink on the paper, centred in the label band; whatever of it would
  // leave the band is cut off.
  void DrawNumber(size_t cell, int number, const SheetDigits& digits) {
    const std::string text = std::to_string(number);
    const SheetPoint corner = SheetPicturePosition(cell);
    const int width = int(text.size()) * digits.advance - kDigitSpacing;
    int place = corner.x + (kSheetPictureWidth - width) / 2;
    for (char c : text) {
      const SheetGlyph& glyph = digits.glyphs[c - '0'];
      DrawGlyph(corner,
                place + (digits.advance - kDigitSpacing - glyph.width) / 2,
                glyph);
      place += digits.advance;
    }
  }

  void Write(const std::string& path) const {
    WriteSheetPng(path, pixels_, size_.x, size_.y);
  }

 private:
  uint8_t* Row(int y) { return pixels_.data() + size_t(y) * size_t(size_.x); }

  void DrawGlyph(SheetPoint corner, int left, const SheetGlyph& glyph) {
    const int band_top = corner.y + kSheetPictureHeight;
    const int top = band_top + (kSheetLabelHeight - glyph.height) / 2;
    const int x_end =
        std::min(left + glyph.width, corner.x + kSheetPictureWidth);
    const int y_end =
        std::min(top + glyph.height, band_top + kSheetLabelHeight);
    for (int y = std::max(top, band_top); y < y_end; ++y) {
      for (int x = std::max(left, corner.x); x < x_end; ++x) {
        const int coverage =
            glyph.ink[size_t(y - top) * size_t(glyph.width) + size_t(x - left)];
        Row(y)[x] =
            static_cast<uint8_t>(kSheetPaper - coverage * kSheetPaper / 255);
      }
    }
  }

  SheetPoint size_;
  std::vector<uint8_t> pixels_;
};

}  // namespace

SheetPoint SheetSize(size_t cells) {
  const size_t shown = std::max<size_t>(cells, 1);
  const size_t columns = std::min<size_t>(shown, kSheetColumns);
  const size_t rows = (shown + kSheetColumns - 1) / kSheetColumns;
  return {kSheetGap + int(columns) * kCellWidth,
          kSheetGap + int(rows) * kCellHeight};
}

SheetPoint SheetPicturePosition(size_t cell) {
  return {kSheetGap + int(cell % kSheetColumns) * kCellWidth,
          kSheetGap + int(cell / kSheetColumns) * kCellHeight};
}

ContactSheet::ContactSheet()
    : digits_(std::async(std::launch::async, DrawSheetDigits)) {}

// A sheet left unwritten waits for its digits; a failure to draw them
// then goes with the sheet, as nothing is drawn.
ContactSheet::~ContactSheet() = default;

void ContactSheet::Write(const std::string& path) {
  const std::unique_ptr<SheetDigits> digits = digits_.get();
  Sheet sheet(cells_.size());
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i].picture) sheet.DrawPicture(i, *cells_[i].picture);
    sheet.DrawNumber(i, cells_[i].track_number, *digits);
  }
  sheet.Write(path);
}

}  // namespace rovivar
