/*
 * Builds test pictures and measures the grey made from them. EqualLightnessPairs scales hues in
 * linear light to a shared luminance, and DiscOnGround paints such a pair as a disc on a ground.
 * RegionOf sorts pixels by the same distance from the middle, so MeanLevel can average disc and
 * ground separately. FlatWithNoise and LevelDeviation do the like for noise on a flat colour.
 */
#include "colour_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "album/album.h"

namespace rovivar {
namespace {

struct Linear {
  double r, g, b;
};

// The weights add up to 1, so full white has luminance 1; they hold for linear values, not for
// sRGB bytes.
double LuminanceOfLinear(const Linear& c) {
  return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

// A hue's full colour scaled in linear light to `luminance`, which keeps
// its chromaticity.
Rgb AtLuminance(const Linear& hue, double luminance) {
  // The hue must not be black, which would divide by zero. A scale that took a channel past 1
  // would be cut off below and shift the hue.
  const double scale = luminance / LuminanceOfLinear(hue);
  const auto byte = [scale](double linear) {
    return SrgbByte(float(std::min(1.0, linear * scale)));
  };
  return {byte(hue.r), byte(hue.g), byte(hue.b)};
}

double FromMiddle(int x, int y) {
  // Measures from pixel centres, so the distance is symmetric about the middle of the picture.
  const double dx = x + 0.5 - kPictureWidth / 2.0;
  const double dy = y + 0.5 - kPictureHeight / 2.0;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

std::vector<ColourPair> EqualLightnessPairs() {
  const struct {
    const char* name;
    Linear disc, ground;
  } hues[] = {
      {"red/green", {1, 0.05, 0.05}, {0.05, 1, 0.05}},
      {"blue/yellow", {0.1, 0.25, 1}, {1, 0.9, 0.02}},
      {"magenta/cyan", {1, 0.1, 1}, {0.05, 1, 1}},
      {"orange/teal", {1, 0.35, 0.02}, {0.02, 0.5, 0.45}},
  };
  std::vector<ColourPair> pairs;
  // For red/green the luminances are about 0.252 and 0.729, so both go to 0.202: red is scaled by
  // 0.8 and green by about 0.28. No scale exceeds 0.8, so no channel is cut off.
  for (const auto& hue : hues) {
    // As light as the darker hue's full colour allows, with room to spare.
    const double luminance = 0.8 * std::min(LuminanceOfLinear(hue.disc),
                                            LuminanceOfLinear(hue.ground));
    pairs.push_back({hue.name, AtLuminance(hue.disc, luminance),
                     AtLuminance(hue.ground, luminance)});
  }
  return pairs;
}

Region RegionOf(int x, int y) {
  const double distance = FromMiddle(x, y);
  // Distances from 23 to 25, both included, count as edge.
  return distance < kDiscRadius - 1   ? Region::kDisc
         : distance > kDiscRadius + 1 ? Region::kGround
                                      : Region::kEdge;
}

ColourPicture DiscOnGround(const ColourPair& pair) {
  ColourPicture picture;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      picture[size_t(y) * kPictureWidth + x] =
          FromMiddle(x, y) < kDiscRadius ? pair.disc : pair.ground;
    }
  }
  return picture;
}

double MeanLevel(const PictureBytes& picture, Region region) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      if (RegionOf(x, y) != region) continue;
      sum += PictureLevel(picture, x, y);
      ++count;
    }
  }
  return sum / count;
}

double LevelDeviation(const PictureBytes& picture) {
  double sum = 0, squares = 0;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const double level = PictureLevel(picture, x, y);
      sum += level;
      squares += level * level;
    }
  }
  const double mean = sum / kPicturePixels;
  // Rounding can bring the difference slightly below zero for a flat picture, and its root would
  // then be NaN.
  return std::sqrt(std::max(0.0, squares / kPicturePixels - mean * mean));
}

ColourPicture FlatWithNoise(const Rgb& colour, double spread) {
  // Seeded anew on each call, so equal arguments give equal pictures.
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0, spread);
  const auto noisy = [&](uint8_t value) {
    return uint8_t(std::clamp(std::lround(value + noise(random)), 0L, 255L));
  };
  ColourPicture picture;
  for (Rgb& pixel : picture) {
    // Braces evaluate left to right, which fixes the order in which the channels draw their noise.
    pixel = {noisy(colour.r), noisy(colour.g), noisy(colour.b)};
  }
  return picture;
}

}  // namespace rovivar
