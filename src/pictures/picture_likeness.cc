/*
 * Scores two lightness pictures by blurring each, then averaging a per-pixel similarity built from
 * local means, variances and covariance. The constructor works out the first picture's share once,
 * so each later call blurs only what involves the second. Both pictures need the same width and
 * height, since one index walks them together.
 */
#include "pictures/picture_likeness.h"

#include <cstddef>

#include "pictures/gaussian_blur.h"

namespace rovivar {
namespace {

// The display's blur and the measure's window, in disc pixels.
constexpr float kDisplayBlur = 1;
constexpr float kWindow = 1.5f;
// The measure's constants, for values that span 100 (L*): they keep a
// flat area's ratios from dividing by nearly nothing.
constexpr float kMeans = (0.01f * 100) * (0.01f * 100);
constexpr float kContrasts = (0.03f * 100) * (0.03f * 100);

}  // namespace

double Likeness(const std::vector<float>& a, const std::vector<float>& b,
                int width, int height, float pixel) {
  return LikenessTo(a, width, height, pixel)(b);
}

LikenessTo::LikenessTo(const std::vector<float>& a, int width, int height,
                       float pixel)
    : width_(width), height_(height), pixel_(pixel) {
  x_ = Blur(a, kDisplayBlur);
  // Squared after the display blur, so that mxx_ less mx_ squared is the softened picture's
  // variance.
  std::vector<float> xx(x_.size());
  for (size_t i = 0; i < x_.size(); ++i) xx[i] = x_[i] * x_[i];
  mx_ = Blur(x_, kWindow);
  mxx_ = Blur(xx, kWindow);
}

std::vector<float> LikenessTo::Blur(const std::vector<float>& p,
                                    float sigma) const {
  // Sigmas come in disc pixels: with pixel_ 2, the window's 1.5 becomes 0.75 of the picture's own
  // pixels.
  return GaussianBlur(p, width_, height_, sigma / pixel_);
}

double LikenessTo::operator()(const std::vector<float>& b) const {
  const std::vector<float> y = Blur(b, kDisplayBlur);
  const size_t n = y.size();
  std::vector<float> yy(n), xy(n);
  for (size_t i = 0; i < n; ++i) {
    yy[i] = y[i] * y[i];
    xy[i] = x_[i] * y[i];
  }
  const std::vector<float> my = Blur(y, kWindow), myy = Blur(yy, kWindow),
                           mxy = Blur(xy, kWindow);
  double sum = 0;
  for (size_t i = 0; i < n; ++i) {
    const float vx = mxx_[i] - mx_[i] * mx_[i], vy = myy[i] - my[i] * my[i];
    const float cxy = mxy[i] - mx_[i] * my[i];
    // Flat areas at 50 and 60 have no variance, so they score 6001 / 6101, about 0.98.
    sum +=
        (2 * mx_[i] * my[i] + kMeans) * (2 * cxy + kContrasts) /
        ((mx_[i] * mx_[i] + my[i] * my[i] + kMeans) * (vx + vy + kContrasts));
  }
  // An empty picture counts as alike, avoiding 0 / 0.
  return n ? sum / double(n) : 1;
}

}  // namespace rovivar
