// The contact sheet: every track's picture as the disc shows it, enlarged,
// in a grid under a title line, each labelled with the number of the
// picture file it was made from, written as a grey PNG.
#ifndef ROVIVAR_PREVIEW_CONTACT_SHEET_H_
#define ROVIVAR_PREVIEW_CONTACT_SHEET_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "album/album.h"
#include "png/grey_png.h"

namespace rovivar {

// One cell: the number k of the picture file k.bmp the track was made
// from (the disc's track k + 1), and its picture; none when the track
// could not be decoded, which crosses the cell out and puts a "?" after
// its number.
struct SheetCell {
  int file_number = 0;
  std::optional<PictureBytes> picture;
};

// Each picture pixel becomes a square of kSheetScale x kSheetScale sheet
// pixels, without smoothing, so that every level stays one flat grey.
constexpr int kSheetScale = 3;
constexpr int kSheetColumns = 10;
constexpr int kSheetPictureWidth = kPictureWidth * kSheetScale;
constexpr int kSheetPictureHeight = kPictureHeight * kSheetScale;
// The band over the grid that holds the title line, the band under a
// picture that holds its number, and the paper between and around them.
constexpr int kSheetTitleHeight = 24;
constexpr int kSheetLabelHeight = 20;
constexpr int kSheetGap = 8;
constexpr uint8_t kSheetPaper = 255;
constexpr uint8_t kSheetInk = 0;

struct SheetPoint {
  int x = 0;
  int y = 0;
};

// The sheet's size for `cells` cells (one empty cell's room when there
// are none; wide enough for the title), and the top left corner of cell
// i's picture; its label band follows right below the picture.
SheetPoint SheetSize(size_t cells);
SheetPoint SheetPicturePosition(size_t cell);

// The title line, which says how a cell's number names its file and its
// track, and a cell's label.
std::string SheetTitle();
std::string CellLabel(const SheetCell& cell);

// The sheet's pixels, SheetSize(cells.size()) of them, rows top first.
std::vector<uint8_t> DrawContactSheet(const std::vector<SheetCell>& cells);

// The sheet as the bytes of an 8-bit grey PNG file, encoded by `encode`.
// Throws std::runtime_error when it cannot be encoded.
std::vector<uint8_t> EncodeContactSheet(const std::vector<SheetCell>& cells,
                                        GreyPngEncoder encode);

}  // namespace rovivar

#endif  // ROVIVAR_PREVIEW_CONTACT_SHEET_H_
