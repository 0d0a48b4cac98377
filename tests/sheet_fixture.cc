/*
 * Decodes a sheet's PNG into plain grey bytes and checks areas of it pixel by pixel. ShowsPicture
 * and LabelInk locate a cell through SheetPicturePosition, the label band lying directly under the
 * picture; AllPaper takes its rectangle from the caller.
 */
#include "sheet_fixture.h"

#include <algorithm>

#include "preview/contact_sheet.h"
#include "vips/vips_library.h"

namespace rovivar {

GreyImage LoadPng(const std::filesystem::path& path) {
  StartVips();
  const VipsImagePtr image(vips_image_new_from_file(path.c_str(), nullptr));
  if (!image) {
    ADD_FAILURE() << path << ": " << TakeVipsError();
    return {};
  }
  // One band of one byte makes the buffer width x height bytes, the layout at() indexes.
  EXPECT_EQ(image->Bands, 1);
  EXPECT_EQ(image->BandFmt, VIPS_FORMAT_UCHAR);
  GreyImage grey{image->Xsize, image->Ysize, {}};
  size_t size = 0;
  void* memory = vips_image_write_to_memory(image.get(), &size);
  const auto* bytes = static_cast<const uint8_t*>(memory);
  grey.pixels.assign(bytes, bytes + size);
  // libvips hands over a GLib allocation, freed here once copied.
  g_free(memory);
  return grey;
}

::testing::AssertionResult ShowsPicture(const GreyImage& sheet, size_t cell,
                                        const LevelOf& level) {
  const SheetPoint corner = SheetPicturePosition(cell);
  for (int y = 0; y < kSheetPictureHeight; ++y) {
    for (int x = 0; x < kSheetPictureWidth; ++x) {
      // At scale 3, x from 3 to 5 all read picture column 1; level 15 must show as 248.
      const int expected = 16 * level(x / kSheetScale, y / kSheetScale) + 8;
      const int got = sheet.at(corner.x + x, corner.y + y);
      if (got != expected) {
        return ::testing::AssertionFailure()
               << "cell " << cell << " at (" << x << ", " << y << "): " << got
               << ", not " << expected;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

InkSpan LabelInk(const GreyImage& sheet, size_t cell) {
  const SheetPoint corner = SheetPicturePosition(cell);
  // Starting beyond both edges lets the first dark pixel set both ends, and keeps first > last
  // without ink.
  InkSpan span{kSheetPictureWidth, -1, 0};
  for (int y = 0; y < kSheetLabelHeight; ++y) {
    for (int x = 0; x < kSheetPictureWidth; ++x) {
      if (sheet.at(corner.x + x, corner.y + kSheetPictureHeight + y) < 128) {
        span.first = std::min(span.first, x);
        span.last = std::max(span.last, x);
        ++span.dark_pixels;
      }
    }
  }
  return span;
}

bool AllPaper(const GreyImage& sheet, int left, int top, int width,
              int height) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      if (sheet.at(x, y) != kSheetPaper) return false;
    }
  }
  return true;
}

}  // namespace rovivar
