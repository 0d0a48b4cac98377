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

}  // namespace rovivar
