#include "prepare/album_split.h"

#include <gtest/gtest.h>

namespace rovivar {
namespace {

// With a limit of 98, two albums hold at most 196, so 197 needs three: 197 = 3 * 65 + 2, and the
// first two take one more each.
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

TEST(AlbumSplitTest, EachPictureHasItsAlbumAndNumberInOrder) {
  const AlbumPlan split = PlanAlbums("Trip", 197, true, 98);
  EXPECT_EQ(split.albums,
            (std::vector<std::string>{"Trip-1", "Trip-2", "Trip-3"}));
  const struct {
    // Both sides of each border: album 0 ends at index 65, and 132 = 66 + 66 opens album 2, where
    // 196 is number 64.
    size_t index, album, k;
  } places[] = {{0, 0, 0},    {65, 0, 65}, {66, 1, 0},
                {131, 1, 65}, {132, 2, 0}, {196, 2, 64}};
  for (const auto& p : places) {
    EXPECT_EQ(split.Place(p.index), std::make_pair(p.album, p.k)) << p.index;
  }
  EXPECT_EQ(split.Size(2), 65u);

  // Without a split, one album of the name given, however many.
  const AlbumPlan whole = PlanAlbums("Trip", 40, false, 98);
  EXPECT_EQ(whole.albums, std::vector<std::string>{"Trip"});
  EXPECT_EQ(whole.Place(39), std::make_pair(size_t(0), size_t(39)));
  EXPECT_EQ(whole.Size(0), 40u);
  // A split of what one album holds still names the album -1.
  EXPECT_EQ(PlanAlbums("Trip", 98, true, 98).albums,
            std::vector<std::string>{"Trip-1"});
}

// Pictures left out after the albums were readied: the same albums hold
// the rest, however few they now need.
TEST(AlbumSplitTest, WhatIsLeftSpreadsOverTheSameAlbums) {
  const AlbumPlan planned = PlanAlbums("Trip", 99, true, 98);
  const struct {
    size_t pictures;
    std::vector<size_t> sizes;
  } cases[] = {{98, {49, 49}}, {97, {49, 48}}, {1, {1, 0}}};
  for (const auto& c : cases) {
    const AlbumPlan left = SpreadOver(planned, c.pictures);
    EXPECT_EQ(left.albums, planned.albums) << c.pictures;
    EXPECT_EQ(left.total, c.pictures);
    EXPECT_EQ(std::vector<size_t>({left.Size(0), left.Size(1)}), c.sizes)
        << c.pictures;
  }
  const AlbumPlan one = SpreadOver(PlanAlbums("Trip", 40, false, 98), 39);
  EXPECT_EQ(one.albums, std::vector<std::string>{"Trip"});
  EXPECT_EQ(one.Size(0), 39u);
}

}  // namespace
}  // namespace rovivar
