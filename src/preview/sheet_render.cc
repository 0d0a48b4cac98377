// libvips encodes the PNG in memory and the file layer writes it, so a
// full disk is reported as any other file's.
#include "preview/sheet_render.h"

#include <algorithm>
#include <stdexcept>

#include "platform/file.h"
#include "vips/vips_library.h"

namespace rovivar {
namespace {

constexpr const char kLabelFont[] = "sans 11";
// The sheet is mostly flat runs, which a low zlib level packs nearly as
// well as the default, in a third of the time.
constexpr int kPngCompression = 3;

struct GFree {
  void operator()(void* memory) const { g_free(memory); }
};
using GMemory = std::unique_ptr<void, GFree>;

[[noreturn]] void DigitsFailed() {
  throw std::runtime_error("libvips could not draw the digits: " +
                           TakeVipsError());
}

}  // namespace

std::unique_ptr<SheetDigits> DrawSheetDigits() {
  StartVips();
  auto digits = std::make_unique<SheetDigits>();
  for (int d = 0; d < 10; ++d) {
    const char text[] = {char('0' + d), '\0'};
    VipsImage* drawn = nullptr;
    if (vips_text(&drawn, text, "font", kLabelFont, nullptr) != 0) {
      DigitsFailed();
    }
    const VipsImagePtr image(drawn);
    size_t size = 0;
    const GMemory ink(vips_image_write_to_memory(image.get(), &size));
    if (!ink) DigitsFailed();
    const auto* bytes = static_cast<const uint8_t*>(ink.get());
    digits->glyphs[d] = {image->Xsize, image->Ysize, {bytes, bytes + size}};
    digits->advance = std::max(digits->advance, image->Xsize + kDigitSpacing);
  }
  return digits;
}

void WriteSheetPng(const std::string& path, const std::vector<uint8_t>& pixels,
                   int width, int height) {
  StartVips();
  const VipsImagePtr image(vips_image_new_from_memory(
      pixels.data(), pixels.size(), width, height, 1, VIPS_FORMAT_UCHAR));
  if (!image) throw FileError(path, TakeVipsError());
  void* encoded = nullptr;
  size_t size = 0;
  if (vips_pngsave_buffer(image.get(), &encoded, &size, "compression",
                          kPngCompression, "filter",
                          VIPS_FOREIGN_PNG_FILTER_NONE, nullptr) != 0) {
    throw FileError(path, TakeVipsError());
  }
  const GMemory png(encoded);
  OutputFile file(path);
  file.Write(static_cast<const uint8_t*>(png.get()), size);
  file.Close();
}

}  // namespace rovivar
