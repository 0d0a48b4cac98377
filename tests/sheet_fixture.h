// A contact sheet read back from its PNG with libvips, or as drawn, and
// what the tests look for in it: a cell's picture, its number, bare
// paper.
#ifndef ROVIVAR_TESTS_SHEET_FIXTURE_H_
#define ROVIVAR_TESTS_SHEET_FIXTURE_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace rovivar {

// The level 0 to 15 of a picture's pixel (x, y), y = 0 the top row.
using LevelOf = std::function<int(int x, int y)>;

struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  uint8_t at(int x, int y) const {
    return pixels[size_t(y) * size_t(width) + size_t(x)];
  }
};

// The PNG at `path`, which must be one 8-bit grey band.
GreyImage LoadPng(const std::filesystem::path& path);

// Whether cell i's picture area shows the greys 16 L + 8 of `level`, each
// picture pixel a flat 3 x 3 block; names the first pixel that does not.
::testing::AssertionResult ShowsPicture(const GreyImage& sheet, size_t cell,
                                        const LevelOf& level);

// The dark pixels in cell i's label band: how many, and the first and
// last columns they lie in (first > last when there are none).
struct InkSpan {
  int first = 0;
  int last = -1;
  int dark_pixels = 0;
};
InkSpan LabelInk(const GreyImage& sheet, size_t cell);

bool AllPaper(const GreyImage& sheet, int left, int top, int width, int height);

}  // namespace rovivar

#endif  // ROVIVAR_TESTS_SHEET_FIXTURE_H_
