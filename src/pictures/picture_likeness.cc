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
  const auto blur = [&](const std::vector<float>& p, float sigma) {
    return GaussianBlur(p, width, height, sigma / pixel);
  };
  const std::vector<float> x = blur(a, kDisplayBlur), y = blur(b, kDisplayBlur);
  const size_t n = x.size();
  std::vector<float> xx(n), yy(n), xy(n);
  for (size_t i = 0; i < n; ++i) {
    xx[i] = x[i] * x[i];
    yy[i] = y[i] * y[i];
    xy[i] = x[i] * y[i];
  }
  const std::vector<float> mx = blur(x, kWindow), my = blur(y, kWindow);
  const std::vector<float> mxx = blur(xx, kWindow), myy = blur(yy, kWindow),
                           mxy = blur(xy, kWindow);
  double sum = 0;
  for (size_t i = 0; i < n; ++i) {
    const float vx = mxx[i] - mx[i] * mx[i], vy = myy[i] - my[i] * my[i];
    const float cxy = mxy[i] - mx[i] * my[i];
    sum += (2 * mx[i] * my[i] + kMeans) * (2 * cxy + kContrasts) /
           ((mx[i] * mx[i] + my[i] * my[i] + kMeans) * (vx + vy + kContrasts));
  }
  return n ? sum / double(n) : 1;
}

}  // namespace rovivar
