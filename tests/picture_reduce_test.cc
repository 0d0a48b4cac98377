// What prepare makes by default of colour pictures whose grey is hard:
// colours of one lightness, and a flat colour's noise.
#include "pictures/picture_reduce.h"

#include <gtest/gtest.h>

#include <cmath>

#include "colour_pictures.h"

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

}  // namespace
}  // namespace rovivar
