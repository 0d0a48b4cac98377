// The contact sheet's own small bitmap font: digits, lower-case letters
// and a few signs, each 5 x 8 dots, enough for the cells' labels and the
// title line, drawn without a font engine.
#ifndef ROVIVAR_PREVIEW_SHEET_FONT_H_
#define ROVIVAR_PREVIEW_SHEET_FONT_H_

#include <cstdint>
#include <string>

namespace rovivar {

constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 8;  // the last one for the tails of g, j, p ...
// Text is set a column apart, each dot a square of kFontScale pixels.
constexpr int kFontScale = 2;
constexpr int kGlyphAdvance = (kGlyphColumns + 1) * kFontScale;
constexpr int kTextHeight = kGlyphRows * kFontScale;

// How wide `text` sets, in pixels, without the gap after its last glyph.
int TextWidth(const std::string& text);

// Sets `text` with its top left corner at (left, top) in `pixels`, rows
// `stride` bytes apart, in `ink`; dots that would fall outside
// [0, width) x [0, height) are left out. A character the font lacks sets
// as a space.
void DrawText(const std::string& text, int left, int top, uint8_t ink,
              uint8_t* pixels, int stride, int width, int height);

}  // namespace rovivar

#endif  // ROVIVAR_PREVIEW_SHEET_FONT_H_
