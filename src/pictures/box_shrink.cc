#include "pictures/box_shrink.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "album/album.h"
#include "pictures/srgb_colour.h"

namespace rovivar {
namespace {

constexpr int kSize = kPictureWidth;
static_assert(kPictureWidth == kPictureHeight, "the picture is square");
// R, G, B and alpha.
constexpr int kChannels = 4;
// L* halfway between black and white.
constexpr double kMiddleLightness = 50;

// Which of the picture's pixels each of `n` pixels along one upright axis
// adds to, and how much: the span from `start` of `length` pixels falls
// evenly on the `count` pixels from `first` on, each of which takes the
// mean of what it covers.
BoxShrink::Taps AxisTaps(int n, double start, double length, int first,
                         int count) {
  BoxShrink::Taps taps(static_cast<size_t>(n));
  const double step = length / count;
  for (int j = 0; j < count; ++j) {
    const double low = start + j * step, high = low + step;
    const int from = std::max(0, int(std::floor(low)));
    const int to = std::min(n, int(std::ceil(high)));
    for (int i = from; i < to; ++i) {
      const double covered = std::min(high, i + 1.0) - std::max(low, double(i));
      if (covered > 0)
        taps[size_t(i)].push_back({first + j, float(covered / step)});
    }
  }
  return taps;
}

// A sum on the sRGB scale as the nearest byte.
uint8_t Byte(double value) {
  return uint8_t(std::clamp(std::lround(value), 0L, 255L));
}

// The stored axis read backwards.
BoxShrink::Taps Reversed(BoxShrink::Taps taps) {
  std::reverse(taps.begin(), taps.end());
  return taps;
}

}  // namespace

BoxShrink::BoxShrink(int width, int height, int orientation, Fit fit)
    : width_(width),
      transposed_(orientation >= 5),
      sums_(kPicturePixels, {0, 0, 0, 0}) {
  // The photo as it stands upright.
  const int across = transposed_ ? height : width;
  const int down = transposed_ ? width : height;
  // The part of it the picture shows, and where in the picture.
  double left = 0, top = 0, span_across = across, span_down = down;
  int columns = kSize, rows = kSize, first_column = 0, first_row = 0;
  switch (fit) {
    case Fit::kCrop: {
      const int side = std::min(across, down);
      left = (across - side) / 2.0;
      top = (down - side) / 2.0;
      span_across = span_down = side;
      break;
    }
    case Fit::kPad: {
      const double scale =
          std::min(double(kSize) / across, double(kSize) / down);
      columns = std::clamp(int(std::lround(across * scale)), 1, kSize);
      rows = std::clamp(int(std::lround(down * scale)), 1, kSize);
      first_column = (kSize - columns) / 2;
      first_row = (kSize - rows) / 2;
      break;
    }
    case Fit::kStretch:
      break;
    default:
      throw std::invalid_argument("this shrink crops, pads or stretches only");
  }
  first_column_ = first_column;
  columns_ = columns;
  first_row_ = first_row;
  rows_ = rows;
  Taps column_taps = AxisTaps(across, left, span_across, first_column, columns);
  Taps row_taps = AxisTaps(down, top, span_down, first_row, rows);
  // Exif's orientations 2 to 8: mirrored across, turned half way, mirrored
  // down, then the four with rows and columns swapped.
  const bool flip_across = transposed_ ? orientation == 6 || orientation == 7
                                       : orientation == 2 || orientation == 3;
  const bool flip_down = transposed_ ? orientation == 7 || orientation == 8
                                     : orientation == 3 || orientation == 4;
  if (flip_across) column_taps = Reversed(std::move(column_taps));
  if (flip_down) row_taps = Reversed(std::move(row_taps));
  x_taps_ = std::move(transposed_ ? row_taps : column_taps);
  y_taps_ = std::move(transposed_ ? column_taps : row_taps);
}

void BoxShrink::AddRows(int first, int count, const uint8_t* bgra,
                        size_t stride) {
  std::array<std::array<float, kChannels>, kSize> line;
  for (int r = 0; r < count; ++r) {
    const std::vector<Tap>& down = y_taps_[size_t(first + r)];
    if (down.empty()) continue;
    for (auto& sum : line) sum = {0, 0, 0, 0};
    const uint8_t* pixel = bgra + size_t(r) * stride;
    for (int x = 0; x < width_; ++x, pixel += 4) {
      const float alpha = pixel[3] / 255.0f;
      // R, G, B as the picture holds them, weighted by alpha, and alpha.
      const float rgba[kChannels] = {pixel[2] * alpha, pixel[1] * alpha,
                                     pixel[0] * alpha, alpha};
      for (const Tap& across : x_taps_[size_t(x)]) {
        for (int c = 0; c < kChannels; ++c)
          line[size_t(across.index)][c] += across.weight * rgba[c];
      }
    }
    for (const Tap& tap : down) {
      for (int i = 0; i < kSize; ++i) {
        const size_t at = transposed_ ? size_t(i) * kSize + size_t(tap.index)
                                      : size_t(tap.index) * kSize + size_t(i);
        for (int c = 0; c < kChannels; ++c)
          sums_[at][c] += double(tap.weight) * line[size_t(i)][c];
      }
    }
  }
}

ColourPicture BoxShrink::Picture() const {
  // The opaque part's mean lightness, each pixel weighted by its alpha.
  double lightness = 0, opacity = 0;
  for (const std::array<double, kChannels>& sum : sums_) {
    const double alpha = sum[3];
    if (alpha <= 0) continue;
    const Rgb straight = {Byte(sum[0] / alpha), Byte(sum[1] / alpha),
                          Byte(sum[2] / alpha)};
    lightness += alpha * Lightness(Luminance(straight));
    opacity += alpha;
  }
  const double background =
      opacity > 0 && lightness / opacity < kMiddleLightness ? 255 : 0;
  ColourPicture picture{};
  for (int y = first_row_; y < first_row_ + rows_; ++y) {
    for (int x = first_column_; x < first_column_ + columns_; ++x) {
      const std::array<double, kChannels>& sum =
          sums_[size_t(y) * kSize + size_t(x)];
      const double clear = (1 - sum[3]) * background;
      picture[size_t(y) * kSize + size_t(x)] = {
          Byte(sum[0] + clear), Byte(sum[1] + clear), Byte(sum[2] + clear)};
    }
  }
  return picture;
}

}  // namespace rovivar
