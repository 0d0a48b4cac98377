#include "window/icon.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "util/little_endian.h"

namespace rovivar {
namespace {

// The drawing, in units of the icon's side from its top left corner: a
// disc with a dark rim, its silver shimmering by angle, and on it a little
// green picture in a dark frame.
constexpr double kDiscRadius = 0.48;
constexpr double kPictureHalfSide = 0.25;
// Lines are at least a pixel wide, so that the smallest icons keep them.
constexpr double kLineWidth = 0.016;
// The picture's cells, top row first, in the player's 16 levels of green:
// a sun over hills. At sizes that are multiples of 16 a cell is whole
// pixels, so the small icons stay sharp.
constexpr int kCells = 8;
constexpr int kPicture[kCells][kCells] = {
    {1, 1, 2, 2, 3, 3, 9, 15},    {1, 1, 2, 2, 3, 3, 15, 15},
    {2, 2, 2, 3, 3, 4, 9, 15},    {2, 2, 3, 3, 4, 4, 5, 5},
    {3, 3, 4, 8, 4, 5, 5, 6},     {3, 4, 8, 10, 8, 6, 6, 8},
    {4, 8, 10, 12, 10, 8, 9, 10}, {8, 10, 12, 14, 12, 10, 11, 12}};
// Samples a pixel along each side, averaged into smooth edges.
constexpr int kSamples = 4;

// Each from 0 to 1.
struct Colour {
  double red, green, blue, alpha;
};

// The cell, from 0 to kCells - 1, at `d` from the picture's middle.
int Cell(double d) {
  const int cell =
      int((d + kPictureHalfSide) / (2 * kPictureHalfSide) * kCells);
  return std::min(cell, kCells - 1);  // `d` rounded up to the edge
}

// The drawing at (x, y), for an icon whose pixel is `pixel` wide.
Colour At(double x, double y, double pixel) {
  const double dx = x - 0.5, dy = y - 0.5;
  const double line = std::max(pixel, kLineWidth);
  const double from_middle = std::max(std::abs(dx), std::abs(dy));
  if (from_middle < kPictureHalfSide) {
    const int level = kPicture[Cell(dy)][Cell(dx)];
    return {0, (50 + level * 205.0 / 15) / 255, 0, 1};
  }
  if (from_middle < kPictureHalfSide + line) return {0.12, 0.14, 0.12, 1};
  const double r = std::hypot(dx, dy);
  if (r > kDiscRadius) return {0, 0, 0, 0};
  if (r > kDiscRadius - line) return {0.35, 0.36, 0.42, 1};
  // Light breaks into colours twice round a disc.
  const double a = 2 * std::atan2(dy, dx);
  return {(190 + 40 * std::sin(a)) / 255, (190 + 40 * std::sin(a + 2.1)) / 255,
          (200 + 40 * std::sin(a + 4.2)) / 255, 1};
}

uint8_t Byte(double value) { return uint8_t(std::lround(255 * value)); }

}  // namespace

std::vector<uint8_t> IconPixels(int size) {
  std::vector<uint8_t> rgba(size_t(size) * size * 4, 0);
  const double pixel = 1.0 / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Colours weighted by how much of each sample they cover.
      Colour sum = {0, 0, 0, 0};
      for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
          const Colour c = At((x + (i + 0.5) / kSamples) * pixel,
                              (y + (j + 0.5) / kSamples) * pixel, pixel);
          sum = {sum.red + c.red * c.alpha, sum.green + c.green * c.alpha,
                 sum.blue + c.blue * c.alpha, sum.alpha + c.alpha};
        }
      }
      if (sum.alpha == 0) continue;
      uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
      p[0] = Byte(sum.red / sum.alpha);
      p[1] = Byte(sum.green / sum.alpha);
      p[2] = Byte(sum.blue / sum.alpha);
      p[3] = Byte(sum.alpha / (kSamples * kSamples));
    }
  }
  return rgba;
}

namespace {

// A device-independent bitmap of twice the height: the colours bottom-up
// as blue, green, red, alpha, then the mask of transparent pixels.
std::vector<uint8_t> IconImage(int size) {
  const std::vector<uint8_t> rgba = IconPixels(size);
  const uint32_t mask_stride = ((uint32_t(size) + 31) / 32) * 4;
  std::vector<uint8_t> out;
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, uint32_t(size), 4);
  PutLittleEndian(out, uint32_t(size) * 2, 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 32, 2);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, uint32_t(size) * size * 4 + mask_stride * size, 4);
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

std::vector<uint8_t> EncodeProgramIcon() {
  constexpr int kSizes[] = {16, 32, 48, 256};
  constexpr uint32_t kCount = std::size(kSizes);
  constexpr uint32_t kDirectoryBytes = 6, kEntryBytes = 16;
  std::vector<uint8_t> out;
  PutLittleEndian(out, 0, 2);
  PutLittleEndian(out, 1, 2);  // an icon, not a cursor
  PutLittleEndian(out, kCount, 2);
  std::vector<uint8_t> images;
  uint32_t offset = kDirectoryBytes + kEntryBytes * kCount;
  for (int size : kSizes) {
    const std::vector<uint8_t> image = IconImage(size);
    // A side of 256 is written 0, as the byte cannot hold it.
    PutLittleEndian(out, uint32_t(size) % 256, 1);
    PutLittleEndian(out, uint32_t(size) % 256, 1);
    PutLittleEndian(out, 0, 2);  // no palette
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 32, 2);
    PutLittleEndian(out, uint32_t(image.size()), 4);
    PutLittleEndian(out, offset + uint32_t(images.size()), 4);
    images.insert(images.end(), image.begin(), image.end());
  }
  out.insert(out.end(), images.begin(), images.end());
  return out;
}

}  // namespace rovivar
