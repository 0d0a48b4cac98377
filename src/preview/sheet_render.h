// What the contact sheet needs libvips for: the digits of its numbers
// drawn in the label font, and the finished sheet encoded as a PNG. The
// sheet's layout (contact_sheet.cc) is plain memory.
#ifndef ROVIVAR_PREVIEW_SHEET_RENDER_H_
#define ROVIVAR_PREVIEW_SHEET_RENDER_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rovivar {

// A digit's ink as libvips draws it, cut to its extent: 0 to 255 a pixel,
// rows top first.
struct SheetGlyph {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> ink;
};

struct SheetDigits {
  std::array<SheetGlyph, 10> glyphs;
  // Digits are set this far apart, each centred in its place, as tabular
  // figures are.
  int advance = 0;
};

// The gap DrawSheetDigits leaves between two digits within `advance`.
constexpr int kDigitSpacing = 1;

// Starts libvips and draws the ten digits once; each drawing of a text
// costs about as much as starting, so numbers are set from these. Throws
// std::runtime_error when libvips does not start or draw them.
std::unique_ptr<SheetDigits> DrawSheetDigits();

// Writes `pixels`, `width` x `height` bytes of grey in rows top first, to
// `path` as an 8-bit grey PNG. Throws FileError(path, reason).
void WriteSheetPng(const std::string& path, const std::vector<uint8_t>& pixels,
                   int width, int height);

}  // namespace rovivar

#endif  // ROVIVAR_PREVIEW_SHEET_RENDER_H_
