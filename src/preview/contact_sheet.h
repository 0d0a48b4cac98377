// The contact sheet: every track's picture as the disc shows it, enlarged,
// in a grid with the track's number under each, written as a grey PNG.
#ifndef ROVIVAR_PREVIEW_CONTACT_SHEET_H_
#define ROVIVAR_PREVIEW_CONTACT_SHEET_H_

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "album/album.h"

namespace rovivar {

// One cell: the track's number as a CD player counts (1 for the album's
// first track) and its picture, none when it could not be read back (the
// cell then shows the number alone).
struct SheetCell {
  int track_number = 0;
  std::optional<PictureBytes> picture;
};

// Each picture pixel becomes a square of kSheetScale x kSheetScale sheet
// pixels, without smoothing, so that every level stays one flat grey.
constexpr int kSheetScale = 3;
constexpr int kSheetColumns = 10;
constexpr int kSheetPictureWidth = kPictureWidth * kSheetScale;
constexpr int kSheetPictureHeight = kPictureHeight * kSheetScale;
// The band under a picture that holds its number, and the paper between
// and around the cells.
constexpr int kSheetLabelHeight = 20;
constexpr int kSheetGap = 8;
constexpr uint8_t kSheetPaper = 255;

struct SheetPoint {
  int x = 0;
  int y = 0;
};

// The sheet's size for `cells` cells (one empty cell's room when there
// are none), and the top left corner of cell i's picture; its label band
// follows right below the picture.
SheetPoint SheetSize(size_t cells);
SheetPoint SheetPicturePosition(size_t cell);

struct SheetDigits;

// Gathers the cells, in order, row by row, and writes the sheet once.
// libvips starts and draws the digits of the numbers on a thread of its
// own from construction on, so that the caller reads the tracks meanwhile.
class ContactSheet {
 public:
  ContactSheet();
  ~ContactSheet();
  ContactSheet(const ContactSheet&) = delete;
  ContactSheet& operator=(const ContactSheet&) = delete;

  void Add(const SheetCell& cell) { cells_.push_back(cell); }

  // Writes the sheet to `path` as an 8-bit grey PNG; once only. Throws
  // FileError(path, reason), or std::runtime_error when libvips does not
  // start or draw the digits.
  void Write(const std::string& path);

 private:
  std::vector<SheetCell> cells_;
  std::future<std::unique_ptr<SheetDigits>> digits_;
};

}  // namespace rovivar

#endif  // ROVIVAR_PREVIEW_CONTACT_SHEET_H_
