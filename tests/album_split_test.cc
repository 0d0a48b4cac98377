#include "prepare/album_split.h"

#include <gtest/gtest.h>

namespace rovivar {
namespace {

TEST(AlbumSplitTest, AsFewAlbumsAsWillDoFilledEvenlyLargerFirst) {
  const struct {
    size_t pictures;
    std::vector<size_t> sizes;
  } cases[] = {
      {0, {}},
      {1, {1}},
      {98, {98}},
      {99, {50, 49}},
      {120, {60, 60}},
      {196, {98, 98}},
      {197, {66, 66, 65}},
      {295, {74, 74, 74, 73}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitSizes(c.pictures, 98), c.sizes) << c.pictures;
  }
}

}  // namespace
}  // namespace rovivar
