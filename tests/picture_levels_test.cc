#include "pictures/picture_levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "album/album.h"
#include "pictures/picture_tone.h"

namespace rovivar {
namespace {

GreyPicture MakeGrey(const std::function<int(int x, int y)>& grey) {
  GreyPicture picture;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      picture[size_t(y) * kPictureWidth + x] = uint8_t(grey(x, y));
    }
  }
  return picture;
}

GreyPicture Flat(int grey) {
  return MakeGrey([grey](int, int) { return grey; });
}

std::set<int> LevelsIn(const PictureBytes& picture, int x0, int x1) {
  std::set<int> levels;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = x0; x <= x1; ++x) levels.insert(PictureLevel(picture, x, y));
  }
  return levels;
}

double MeanGrey(const PictureBytes& picture, int x0, int x1) {
  double sum = 0;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = x0; x <= x1; ++x)
      sum += LevelGrey(PictureLevel(picture, x, y));
  }
  return sum / (kPictureHeight * (x1 - x0 + 1));
}

constexpr int kRight = kPictureWidth - 1;

TEST(NearestLevelsTest, EachGreyGoesToTheLevelShownNearestToIt) {
  const struct {
    int grey, level;
  } cases[] = {{0, 0},    {8, 0},    {15, 0},  {16, 1},  {24, 1},
               {100, 6},  {136, 8},  {143, 8}, {144, 9}, {232, 14},
               {240, 15}, {248, 15}, {255, 15}};
  for (const auto& c : cases) {
    EXPECT_EQ(LevelsIn(NearestLevels(Flat(c.grey)), 0, kRight),
              std::set<int>{c.level})
        << "grey " << c.grey;
  }
}

TEST(NearestLevelsTest, PixelsKeepTheirPlaces) {
  // Grey 255 at (0, 0) and (3, 79) alone: the left pixel of a byte is its
  // high nibble, the top row the first.
  const PictureBytes picture = NearestLevels(MakeGrey([](int x, int y) {
    return (x == 0 && y == 0) || (x == 3 && y == 79) ? 255 : 0;
  }));
  for (size_t i = 0; i < picture.size(); ++i) {
    const uint8_t expected = i == 0 ? 0xF0 : i == 79 * 40 + 1 ? 0x0F : 0;
    ASSERT_EQ(picture[i], expected) << "byte " << i;
  }
}

TEST(DiffusedLevelsTest, TheGreyOfALevelStaysThatLevel) {
  for (int level = 0; level < kPictureLevels; ++level) {
    EXPECT_EQ(LevelsIn(DiffusedLevels(Flat(LevelGrey(level))), 0, kRight),
              std::set<int>{level})
        << "level " << level;
  }
}

TEST(DiffusedLevelsTest, AGreyBetweenLevelsMixesTheTwoToItsBrightness) {
  for (int grey : {20, 100, 131, 230}) {
    const PictureBytes picture = DiffusedLevels(Flat(grey));
    const int below = (grey - 8) / 16;
    EXPECT_EQ(LevelsIn(picture, 0, kRight), (std::set<int>{below, below + 1}))
        << "grey " << grey;
    EXPECT_NEAR(MeanGrey(picture, 0, kRight), grey, 0.5) << "grey " << grey;
  }
}

TEST(DiffusedLevelsTest, WhatNoLevelShowsLeavesNoErrorBehind) {
  // Black and white lie past the darkest and brightest level's grey; were
  // that difference spread, it would darken or lighten the grey beside.
  for (int outer : {0, 255}) {
    const PictureBytes picture = DiffusedLevels(
        MakeGrey([outer](int x, int) { return x < 40 ? outer : 136; }));
    EXPECT_EQ(LevelsIn(picture, 0, 39), std::set<int>{outer ? 15 : 0});
    EXPECT_EQ(LevelsIn(picture, 40, kRight), std::set<int>{8});
  }
}

// How alike the dither's error is at pixels one step apart along
// (dx, dy): the correlation of each pixel's shown grey less the wanted one
// with that of its neighbour there.
double ErrorCorrelation(const PictureBytes& picture, int grey, int dx, int dy) {
  std::vector<double> error(kPicturePixels);
  double mean = 0;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      error[size_t(y) * kPictureWidth + x] =
          LevelGrey(PictureLevel(picture, x, y)) - grey;
    }
  }
  for (double e : error) mean += e / kPicturePixels;
  double variance = 0, covariance = 0;
  int pairs = 0;
  for (int y = 1; y + 1 < kPictureHeight; ++y) {
    for (int x = 1; x + 1 < kPictureWidth; ++x) {
      const double e = error[size_t(y) * kPictureWidth + x] - mean;
      const double f = error[size_t(y + dy) * kPictureWidth + x + dx] - mean;
      covariance += e * f;
      ++pairs;
    }
  }
  for (double e : error) variance += (e - mean) * (e - mean) / kPicturePixels;
  return covariance / pairs / variance;
}

TEST(DiffusedLevelsTest, AFlatGreysDotsLeanNeitherWay) {
  // Scanned left to right alone, a grey between levels is drawn in
  // streaks down one diagonal (at grey 110 the two diagonals' correlations
  // differ by 0.6); the eye sees them on a sky.
  for (int grey = LevelGrey(0); grey <= LevelGrey(kPictureLevels - 1); ++grey) {
    if ((grey - LevelGrey(0)) % kLevelStep == 0) continue;
    const PictureBytes picture = DiffusedLevels(Flat(grey));
    EXPECT_NEAR(ErrorCorrelation(picture, grey, 1, 1),
                ErrorCorrelation(picture, grey, 1, -1), 0.1)
        << "grey " << grey;
  }
}

TEST(LevelsTest, ARampStaysInOrderFromBlackToWhite) {
  const GreyPicture ramp =
      MakeGrey([](int x, int) { return x * 255 / kRight; });
  const PictureBytes nearest = NearestLevels(ramp);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 1; x < kPictureWidth; ++x) {
      ASSERT_LE(PictureLevel(nearest, x - 1, y), PictureLevel(nearest, x, y));
    }
  }
  EXPECT_EQ(LevelsIn(nearest, 0, 0), std::set<int>{0});
  EXPECT_EQ(LevelsIn(nearest, kRight, kRight), std::set<int>{15});
  // Diffused, each stretch of eight columns keeps its brightness.
  const PictureBytes diffused = DiffusedLevels(ramp);
  for (int x0 = 8; x0 < 72; x0 += 8) {
    const double wanted = (x0 + 3.5) * 255 / kRight;
    EXPECT_NEAR(MeanGrey(diffused, x0, x0 + 7), wanted, 4) << "at " << x0;
  }
}

TEST(FullToneTest, TheMiddle98PercentSpansTheWholeRange) {
  // Greys 100 to 151 in equal numbers, and 20 outliers at each end, fewer
  // than 1 in 100 pixels; the stretch is then 5 times.
  const auto before = [](int i) {
    return i < 20 ? 0 : i < 40 ? 255 : 100 + i % 52;
  };
  GreyPicture grey = MakeGrey(
      [before](int x, int y) { return before(y * kPictureWidth + x); });
  ApplyTone(Tone::kFull, grey);
  for (int i = 0; i < int(kPicturePixels); ++i) {
    const int expected = std::clamp((before(i) - 100) * 5, 0, 255);
    ASSERT_EQ(grey[i], expected) << "grey " << before(i);
  }
}

TEST(FullToneTest, AFlatOrFullPictureStaysAsItIs) {
  const GreyPicture cases[] = {
      Flat(0), Flat(77), Flat(255),
      // Black and white each take more than 1 in 100 pixels already.
      MakeGrey([](int x, int) { return x < 2    ? 0
                                       : x > 77 ? 255
                                                : 3 * x; })};
  for (const GreyPicture& picture : cases) {
    GreyPicture stretched = picture;
    ApplyTone(Tone::kFull, stretched);
    EXPECT_EQ(stretched, picture);
  }
}

// The share of a picture's pixels at `level` once diffused.
double ShareAt(const GreyPicture& grey, int level) {
  const PictureBytes picture = DiffusedLevels(grey);
  int count = 0;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      count += PictureLevel(picture, x, y) == level;
    }
  }
  return double(count) / kPicturePixels;
}

int MedianGrey(GreyPicture grey) {
  std::nth_element(grey.begin(), grey.begin() + grey.size() / 2, grey.end());
  return grey[grey.size() / 2];
}

TEST(GentleToneTest, KeepsThePicturesKey) {
  const struct {
    const char* name;
    std::function<int(int x, int y)> grey;
    // The most of its pixels the brightest level may take.
    double brightest;
  } cases[] = {
      // Dark blues, and a few bright lights: stretched from its 1st to
      // 99th percentile, the dusk would turn to day or sink into black.
      {"dusk",
       [](int x, int y) { return y == 79 && x % 3 == 0 ? 250 : 30 + y / 4; },
       0.01},
      // Pale greys over a darker tenth: the fog must not go white.
      {"fog", [](int x, int y) { return y < 8 ? 120 + x : 180 + (x + y) % 20; },
       0.05},
      // A sky whose top is darker than its pale rest.
      {"pale sky", [](int x, int y) { return 130 + 4 * y / 3 - x % 2; }, 0.1},
  };
  for (const auto& c : cases) {
    const GreyPicture before = MakeGrey(c.grey);
    GreyPicture toned = before;
    ApplyTone(Tone::kGentle, toned);
    EXPECT_LE(std::abs(MedianGrey(toned) - MedianGrey(before)), kLevelStep)
        << c.name;
    EXPECT_LE(ShareAt(toned, kPictureLevels - 1), c.brightest) << c.name;
  }
}

TEST(GentleToneTest, StillStretchesAPictureOfSomeContrast) {
  // Greys 70 to 185, spread evenly about the middle.
  GreyPicture grey = MakeGrey([](int x, int) { return 70 + x * 115 / kRight; });
  ApplyTone(Tone::kGentle, grey);
  const auto [darkest, brightest] =
      std::minmax_element(grey.begin(), grey.end());
  EXPECT_LE(*darkest, LevelGrey(1));
  EXPECT_GE(*brightest, LevelGrey(kPictureLevels - 2));
}

}  // namespace
}  // namespace rovivar
