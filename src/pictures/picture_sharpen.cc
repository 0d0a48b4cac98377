#include "pictures/picture_sharpen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "album/album.h"
#include "pictures/gaussian_blur.h"

namespace rovivar {
namespace {

// The neighbourhood's size, in pixels (the blur's standard deviation), and
// how much of the difference from it is added.
constexpr float kRadius = 0.6f;
constexpr float kAmount = 1.0f;
// Differences up to a quarter level are left as they are, and larger ones
// gain only what they exceed it by, so the step has no edge of its own.
constexpr float kGrain = kLevelStep / 4.0f;

}  // namespace

void ApplySharpen(Sharpen sharpen, GreyPicture& grey) {
  if (sharpen == Sharpen::kNone) return;
  const std::vector<float> picture(grey.begin(), grey.end());
  const std::vector<float> blurred =
      GaussianBlur(picture, kPictureWidth, kPictureHeight, kRadius);
  for (size_t i = 0; i < grey.size(); ++i) {
    const float difference = picture[i] - blurred[i];
    const float beyond = std::copysign(
        std::max(0.0f, std::fabs(difference) - kGrain), difference);
    grey[i] = uint8_t(
        std::clamp(std::lround(picture[i] + kAmount * beyond), 0L, 255L));
  }
}

}  // namespace rovivar
