#include "window/icon.h"

#include <cmath>

namespace rovivar {

std::vector<uint8_t> IconPixels(int size) {
  std::vector<uint8_t> rgba(size_t(size) * size * 4, 0);
  const double centre = (size - 1) / 2.0;
  const double outer = size / 2.0 - 0.5;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
      const double r = std::hypot(x - centre, y - centre) / outer;
      const bool in_picture = std::abs(x - centre) < size * 0.22 &&
                              std::abs(y - centre) < size * 0.22;
      if (r > 1.0 || r < 0.12) continue;  // outside, or the hole
      if (in_picture) {
        // A little green picture of 16 levels.
        const int level = ((x + y) * 15) / (2 * size);
        p[0] = 0;
        p[1] = uint8_t(64 + level * 12);
        p[2] = 0;
      } else {
        // The disc's silver, with a rainbow shimmer by angle.
        const double a = std::atan2(y - centre, x - centre);
        p[0] = uint8_t(190 + 40 * std::sin(a));
        p[1] = uint8_t(190 + 40 * std::sin(a + 2.1));
        p[2] = uint8_t(200 + 40 * std::sin(a + 4.2));
      }
      p[3] = r > 0.95 ? 160 : 255;  // a softer rim
    }
  }
  return rgba;
}

namespace {

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// A device-independent bitmap of twice the height: the colours bottom-up
// as blue, green, red, alpha, then the mask of transparent pixels.
std::vector<uint8_t> IconImage(int size) {
  const std::vector<uint8_t> rgba = IconPixels(size);
  const uint32_t mask_stride = ((uint32_t(size) + 31) / 32) * 4;
  std::vector<uint8_t> out;
  Put(out, 40, 4);
  Put(out, uint32_t(size), 4);
  Put(out, uint32_t(size) * 2, 4);
  Put(out, 1, 2);
  Put(out, 32, 2);
  Put(out, 0, 4);
  Put(out, uint32_t(size) * size * 4 + mask_stride * size, 4);
  out.insert(out.end(), 16, 0);  // resolution and palette: none
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  for (int y = size - 1; y >= 0; --y) {
    std::vector<uint8_t> row(mask_stride, 0);
    for (int x = 0; x < size; ++x) {
      if (rgba[(size_t(y) * size + x) * 4 + 3] == 0) {
        row[x / 8] |= uint8_t(0x80 >> (x % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeIcon(const std::vector<int>& sizes) {
  constexpr uint32_t kDirectoryBytes = 6, kEntryBytes = 16;
  std::vector<uint8_t> out;
  Put(out, 0, 2);
  Put(out, 1, 2);  // an icon, not a cursor
  Put(out, uint32_t(sizes.size()), 2);
  std::vector<uint8_t> images;
  uint32_t offset = kDirectoryBytes + kEntryBytes * uint32_t(sizes.size());
  for (int size : sizes) {
    const std::vector<uint8_t> image = IconImage(size);
    Put(out, uint32_t(size), 1);
    Put(out, uint32_t(size), 1);
    Put(out, 0, 2);  // no palette
    Put(out, 1, 2);
    Put(out, 32, 2);
    Put(out, uint32_t(image.size()), 4);
    Put(out, offset + uint32_t(images.size()), 4);
    images.insert(images.end(), image.begin(), image.end());
  }
  out.insert(out.end(), images.begin(), images.end());
  return out;
}

}  // namespace rovivar
