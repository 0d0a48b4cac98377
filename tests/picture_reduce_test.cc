// What prepare makes by default of colour pictures whose grey is hard:
// colours of one lightness, a flat colour's noise, a small subject on
// white and scenes whose key must stay; and its sharpening.
#include "pictures/picture_reduce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "colour_pictures.h"
#include "pictures/gaussian_blur.h"
#include "pictures/picture_likeness.h"
#include "pictures/picture_sharpen.h"

namespace rovivar {
namespace {

PictureOptions Options(bool dither, Grey grey, Tone tone) {
  return {Fit::kCrop, dither, grey, tone};
}

double Gap(const PictureBytes& picture) {
  return std::fabs(MeanLevel(picture, Region::kDisc) -
                   MeanLevel(picture, Region::kGround));
}

TEST(ReducePictureTest, ColoursOfOneLightnessLieLevelsApart) {
  for (const ColourPair& pair : EqualLightnessPairs()) {
    const ColourPicture picture = DiscOnGround(pair);
    // Brightness alone shows the two as one grey.
    EXPECT_LT(Gap(ReducePicture(
                  picture, Options(false, Grey::kBrightness, Tone::kGentle))),
              1)
        << pair.name;
    EXPECT_GE(Gap(ReducePicture(
                  picture, Options(false, Grey::kContrast, Tone::kGentle))),
              4)
        << pair.name;
  }
}

TEST(ReducePictureTest, AFlatColoursNoiseStaysFaint) {
  const Rgb colours[] = {
      {128, 128, 128}, {110, 150, 205}, {220, 170, 140}, {200, 40, 40}};
  for (const Rgb& colour : colours) {
    const ColourPicture noisy = FlatWithNoise(colour, 0.02 * 255);
    const std::string name = std::to_string(colour.r) + ", " +
                             std::to_string(colour.g) + ", " +
                             std::to_string(colour.b);
    EXPECT_LE(LevelDeviation(ReducePicture(noisy, PictureOptions())), 1)
        << name;
    // Stretched to the whole range, the same noise is a grid of dots.
    EXPECT_GT(LevelDeviation(ReducePicture(
                  noisy, Options(true, Grey::kContrast, Tone::kFull))),
              2)
        << name;
  }
}

TEST(ReducePictureTest, AGreenSweetStaysApartFromItsWhiteGround) {
  // Plain brightness shows it some three levels below the white; the
  // colour added must not lift it into the white.
  EXPECT_GE(SweetsGap(ReducePicture(SweetsOnWhite(), PictureOptions())), 2);
}

TEST(ReducePictureTest, AMeadowKeepsTheLookOfItsLightness) {
  const ColourPicture meadow = Meadow();
  std::vector<float> lightness(kPicturePixels);
  std::transform(meadow.begin(), meadow.end(), lightness.begin(),
                 [](const Rgb& p) { return LabOf(p).l; });
  const auto likeness = [&](Grey grey) {
    const PictureBytes picture =
        ReducePicture(meadow, Options(true, grey, Tone::kGentle));
    std::vector<float> shown(kPicturePixels);
    for (int y = 0; y < kPictureHeight; ++y) {
      for (int x = 0; x < kPictureWidth; ++x) {
        shown[size_t(y) * kPictureWidth + x] =
            Lightness(LinearLight(LevelGrey(PictureLevel(picture, x, y))));
      }
    }
    return Likeness(lightness, shown, kPictureWidth, kPictureHeight, 1);
  };
  // Darkening the grass to set the flowers apart would lose the meadow.
  EXPECT_GE(likeness(Grey::kContrast), likeness(Grey::kBrightness) - 0.06);
}

TEST(ReducePictureTest, AScenesKeyStaysWithinALevel) {
  const PictureOptions before{Fit::kCrop, false, Grey::kBrightness, Tone::kNone,
                              Sharpen::kNone};
  for (const KeyScene& scene : KeyScenes()) {
    const auto median_grey = [](const PictureBytes& picture) {
      std::vector<float> grey(kPicturePixels);
      for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
          grey[size_t(y) * kPictureWidth + x] =
              LevelGrey(PictureLevel(picture, x, y));
        }
      }
      // As a screen shows the dots, softened.
      grey = GaussianBlur(grey, kPictureWidth, kPictureHeight, 1);
      std::nth_element(grey.begin(), grey.begin() + grey.size() / 2,
                       grey.end());
      return grey[grey.size() / 2];
    };
    EXPECT_LE(std::fabs(median_grey(ReducePicture(scene.colour, {})) -
                        median_grey(ReducePicture(scene.colour, before))),
              kLevelStep)
        << scene.name;
  }
}

// A picture of greys, as ReducePicture's sharpening gets it.
GreyPicture Greys(const std::function<int(int x)>& grey) {
  GreyPicture picture;
  for (size_t i = 0; i < picture.size(); ++i) {
    picture[i] = uint8_t(grey(int(i % kPictureWidth)));
  }
  return picture;
}

TEST(SharpenTest, ASoftEdgeGetsSteeperAndFaintGrainStaysAsItIs) {
  // A step from 80 to 176 over two columns, as shrinking leaves an edge.
  const GreyPicture edge =
      Greys([](int x) { return std::clamp(80 + (x - 39) * 48, 80, 176); });
  GreyPicture sharpened = edge;
  ApplySharpen(Sharpen::kUnsharp, sharpened);
  EXPECT_LT(sharpened[39], edge[39]);
  EXPECT_GT(sharpened[41], edge[41]);
  // Far from the edge nothing changes.
  EXPECT_EQ(sharpened[10], edge[10]);
  EXPECT_EQ(sharpened[70], edge[70]);

  // Fur's faint grain: greys a few apart, a pixel wide.
  const GreyPicture grain = Greys([](int x) { return x % 2 ? 120 : 124; });
  GreyPicture left = grain;
  ApplySharpen(Sharpen::kUnsharp, left);
  EXPECT_EQ(left, grain);

  GreyPicture unsharpened = edge;
  ApplySharpen(Sharpen::kNone, unsharpened);
  EXPECT_EQ(unsharpened, edge);
}

}  // namespace
}  // namespace rovivar
