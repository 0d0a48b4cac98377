// rovivar-make-icon-png SIZE FILE: writes the icon the window program
// draws as a SIZE x SIZE PNG, for the desktop's icon theme on Linux.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/file.h"
#include "vips/vips_library.h"
#include "window/icon.h"

namespace {

// The size in pixels, or 0 unless `text` is a whole number in range.
int ParseSize(const std::string& text) {
  constexpr int kLargest = 1024;
  if (text.empty() || text.size() > 4 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return 0;
  }
  const int size = std::stoi(text);
  return size <= kLargest ? size : 0;
}

void WritePng(int size, const std::string& path) {
  rovivar::StartVips();
  std::vector<uint8_t> rgba = rovivar::IconPixels(size);
  const rovivar::VipsImagePtr image(vips_image_new_from_memory(
      rgba.data(), rgba.size(), size, size, 4, VIPS_FORMAT_UCHAR));
  if (!image || vips_pngsave(image.get(), path.c_str(), nullptr) != 0) {
    throw rovivar::FileError(path, rovivar::TakeVipsError());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int size = argc == 3 ? ParseSize(argv[1]) : 0;
  if (size == 0) {
    std::fprintf(stderr,
                 "Usage: rovivar-make-icon-png SIZE FILE\n"
                 "SIZE is a number of pixels from 1 to 1024.\n");
    return 2;
  }
  try {
    WritePng(size, argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rovivar-make-icon-png: %s\n", e.what());
    return 1;
  }
  return 0;
}
