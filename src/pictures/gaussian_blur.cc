/*
 * Blurs in two one-dimensional passes, along rows into a scratch picture and then along columns
 * into the result, which together equal a two-dimensional Gaussian away from the edges. Both
 * passes share one half-kernel, indexed by distance from the centre.
 */
#include "pictures/gaussian_blur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rovivar {
namespace {

// The weights reach three standard deviations each side, where what is
// left is too little to show.
constexpr float kReach = 3;

// One pass along rows (`step` 1) or columns (`step` width).
void Pass(const std::vector<float>& weights, const std::vector<float>& in,
          std::vector<float>& out, int width, int height, bool along_rows) {
  const int radius = int(weights.size()) - 1;
  const int length = along_rows ? width : height;
  const int lines = along_rows ? height : width;
  const size_t step = along_rows ? 1 : size_t(width);
  const size_t next_line = along_rows ? size_t(width) : 1;
  for (int line = 0; line < lines; ++line) {
    const size_t first = size_t(line) * next_line;
    for (int n = 0; n < length; ++n) {
      float sum = 0, weight = 0;
      // Keeps n + k inside the line: with radius 3, the first pixel takes k from 0 to 3.
      for (int k = std::max(-radius, -n); k <= std::min(radius, length - 1 - n);
           ++k) {
        const float w = weights[size_t(std::abs(k))];
        sum += w * in[first + size_t(n + k) * step];
        weight += w;
      }
      // Dividing by the weights used lets the kernel stay unnormalised and keeps flat areas flat
      // up to the edges.
      out[first + size_t(n) * step] = sum / weight;
    }
  }
}

}  // namespace

std::vector<float> GaussianBlur(const std::vector<float>& picture, int width,
                                int height, float sigma) {
  // A sigma of 0.5 gives ceil(1.5) = 2, so three weights.
  const int radius = std::max(1, int(std::ceil(kReach * sigma)));
  std::vector<float> weights(size_t(radius) + 1);
  for (int k = 0; k <= radius; ++k) {
    weights[size_t(k)] = std::exp(-0.5f * float(k * k) / (sigma * sigma));
  }
  // Separate buffers, because a pass still reads neighbours it has already passed.
  std::vector<float> across(picture.size()), out(picture.size());
  Pass(weights, picture, across, width, height, true);
  Pass(weights, across, out, width, height, false);
  return out;
}

}  // namespace rovivar
