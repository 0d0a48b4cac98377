/*
 * Turns sRGB bytes into linear light through a table, and from there into luminance and CIELAB.
 * The way back, from lightness to luminance to byte, inverts the same formulas. LabOf and
 * Lightness share one curve, so L* means the same in both.
 */
#include "pictures/srgb_colour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rovivar {
namespace {

// sRGB's primaries in XYZ, and the D65 white they add up to.
constexpr float kRedY = 0.2126f, kGreenY = 0.7152f, kBlueY = 0.0722f;
constexpr float kRedX = 0.4124f, kGreenX = 0.3576f, kBlueX = 0.1805f;
constexpr float kRedZ = 0.0193f, kGreenZ = 0.1192f, kBlueZ = 0.9505f;
// Dividing by these sums makes white's three ratios 1, so its a* and b* come out as 0 but for
// rounding. Y needs no divisor, as its weights add up to 1.
constexpr float kWhiteX = kRedX + kGreenX + kBlueX;
constexpr float kWhiteZ = kRedZ + kGreenZ + kBlueZ;

// CIELAB's cube root, straightened near black.
constexpr float kEpsilon = 216.0f / 24389.0f;
constexpr float kKappa = 24389.0f / 27.0f;

// The two branches meet at kEpsilon: kKappa times it is 8, and (8 + 16) / 116 is 6/29, its cube
// root.
float LabCurve(float t) {
  return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16) / 116;
}

std::array<float, 256> LinearTable() {
  std::array<float, 256> table;
  for (int i = 0; i < 256; ++i) {
    const double v = i / 255.0;
    table[i] =
        float(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  return table;
}

}  // namespace

float LinearLight(uint8_t value) {
  // Built on the first call; later ones only look up.
  static const std::array<float, 256> table = LinearTable();
  return table[value];
}

uint8_t SrgbByte(float linear) {
  // Without the clamp, light outside 0 to 1 could wrap around in the cast to a byte.
  const double v = std::clamp(double(linear), 0.0, 1.0);
  const double encoded =
      v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
  return uint8_t(std::lround(encoded * 255));
}

float Luminance(const Rgb& pixel) {
  return kRedY * LinearLight(pixel.r) + kGreenY * LinearLight(pixel.g) +
         kBlueY * LinearLight(pixel.b);
}

Lab LabOf(const Rgb& pixel) {
  const float r = LinearLight(pixel.r), g = LinearLight(pixel.g),
              b = LinearLight(pixel.b);
  const float fx = LabCurve((kRedX * r + kGreenX * g + kBlueX * b) / kWhiteX);
  const float fy = LabCurve(kRedY * r + kGreenY * g + kBlueY * b);
  const float fz = LabCurve((kRedZ * r + kGreenZ * g + kBlueZ * b) / kWhiteZ);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

float ColourDifference(const Lab& p, const Lab& q) {
  const float dl = p.l - q.l, da = p.a - q.a, db = p.b - q.b;
  return std::sqrt(dl * dl + da * da + db * db);
}

float Lightness(float luminance) { return 116 * LabCurve(luminance) - 16; }

float LuminanceOf(float lightness) {
  const float f = (lightness + 16) / 116;
  // The branches change at L* 8, where f cubed is kEpsilon. L* 50 gives f = 0.569 and a luminance
  // of about 0.184.
  return f * f * f > kEpsilon ? f * f * f : lightness / kKappa;
}

}  // namespace rovivar
