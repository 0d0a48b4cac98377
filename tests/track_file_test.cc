#include "album/track_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "album/picture_loader.h"
#include "album_fixture.h"
#include "platform/file.h"

namespace rovivar {
namespace {

// The track as the format states it, one byte after another.
std::vector<uint8_t> LiteralTrack(const PictureBytes& picture,
                                  const SampleBuffer& samples) {
  std::vector<uint8_t> out;
  size_t n = 0;
  for (int f = 1; f <= 60; ++f) {
    for (int g = 0; g < 670; ++g) {
      out.insert(out.end(), {0xE1, 0xE1, 0xE1, samples[n++]});
    }
    for (int j = 0; j < 1600; ++j) {
      out.insert(out.end(),
                 {picture[2 * j], picture[2 * j + 1], 0x5A, samples[n++]});
    }
    for (int g = 0; g < 670; ++g) {
      out.insert(out.end(), {0xD2, 0xD2, 0xD2, samples[n++]});
    }
  }
  out.resize(out.size() + 81'620, 0);
  return out;
}

class TrackFileTest : public ::testing::Test {
 protected:
  AlbumFolder album_;
  PictureBytes picture_{};
  SampleBuffer samples_{};
  TrackLayout layout_;
};

TEST_F(TrackFileTest, WritesFramesOfPictureAndSamplesThenZeroTail) {
  BitmapRecipe recipe;
  recipe.green = [](int x, int y) { return uint8_t(x * 3 + y); };
  album_.AddPicture(4, recipe);
  for (size_t n = 0; n < samples_.size(); ++n) samples_[n] = uint8_t(n * 7);
  WriteTrackFile(PlatformFileSystem(), Album(album_.folder()), 4, picture_,
                 samples_, layout_);

  const std::vector<uint8_t> track = album_.Track(4);
  ASSERT_EQ(track.size(), 787'220u);
  EXPECT_EQ(track, LiteralTrack(picture_, samples_));
  EXPECT_NE(picture_, PictureBytes{});              // the picture was loaded
  EXPECT_EQ(track[705'599], uint8_t(176'399 * 7));  // last sample
  EXPECT_EQ(track[705'600], 0);                     // zero tail from here
}

TEST_F(TrackFileTest, LayoutKeepsNothingOfTheTrackBefore) {
  // One layout serves every track of a run.
  album_.AddPicture(0, ExamplePicture(0));
  album_.AddPicture(1, ExamplePicture(1));
  samples_.fill(9);
  WriteTrackFile(PlatformFileSystem(), Album(album_.folder()), 0, picture_,
                 samples_, layout_);
  samples_.fill(kSilence);
  WriteTrackFile(PlatformFileSystem(), Album(album_.folder()), 1, picture_,
                 samples_, layout_);

  const std::vector<uint8_t> track = album_.Track(1);
  EXPECT_EQ(track, LiteralTrack(picture_, samples_));
  for (size_t i = 3; i < 705'600; i += 4) ASSERT_EQ(track[i], 0x80) << i;
}

TEST_F(TrackFileTest, PictureFailureLeavesFrameOnesLeadIn) {
  WriteBytes(album_.files() / "2.bmp", std::vector<uint8_t>(60));
  samples_.fill(kSilence);
  EXPECT_THROW(WriteTrackFile(PlatformFileSystem(), Album(album_.folder()), 2,
                              picture_, samples_, layout_),
               FileError);
  const std::vector<uint8_t> track = album_.Track(2);
  ASSERT_EQ(track.size(), 2'680u);
  for (size_t i = 0; i < track.size(); ++i) {
    ASSERT_EQ(track[i], i % 4 == 3 ? 0x80 : 0xE1) << i;
  }
}

TEST_F(TrackFileTest, PictureFailureOverAnEarlierTrackWritesOnlyTheLeadIn) {
  const std::vector<uint8_t> earlier(787'220, 0x77);
  WriteBytes(album_.cd() / "2.bin", earlier);
  WriteBytes(album_.files() / "2.bmp", std::vector<uint8_t>(60));
  samples_.fill(kSilence);
  EXPECT_THROW(WriteTrackFile(PlatformFileSystem(), Album(album_.folder()), 2,
                              picture_, samples_, layout_),
               FileError);
  std::vector<uint8_t> expected = earlier;
  for (size_t i = 0; i < 2'680; ++i) expected[i] = i % 4 == 3 ? 0x80 : 0xE1;
  EXPECT_EQ(album_.Track(2), expected);
}

TEST_F(TrackFileTest, RewritingALongerFileLeavesExactlyTheTrack) {
  WriteBytes(album_.cd() / "0.bin", std::vector<uint8_t>(2'000'000, 0x77));
  album_.AddPicture(0);
  samples_.fill(kSilence);
  WriteTrackFile(PlatformFileSystem(), Album(album_.folder()), 0, picture_,
                 samples_, layout_);
  EXPECT_EQ(album_.Track(0), LiteralTrack(picture_, samples_));
}

// What check takes for a track make wrote is exactly what it writes: a
// byte off anywhere, or a file a byte longer or shorter, is another track.
TEST_F(TrackFileTest, TellsTheTrackItWritesFromAnyOther) {
  album_.AddPicture(0, ExamplePicture(0));
  for (size_t n = 0; n < samples_.size(); ++n) samples_[n] = uint8_t(n % 13);
  WriteTrackFile(PlatformFileSystem(), Album(album_.folder()), 0, picture_,
                 samples_, layout_);
  const std::vector<uint8_t> track = album_.Track(0);
  EXPECT_TRUE(IsTrackFileOf(layout_, track.data(), track.size()));

  std::vector<uint8_t> longer = track;
  longer.push_back(0);
  EXPECT_FALSE(IsTrackFileOf(layout_, longer.data(), longer.size()));
  EXPECT_FALSE(IsTrackFileOf(layout_, track.data(), track.size() - 1));
  for (size_t at : {size_t{0}, kLeadInBytes + 1, kFramesBytes - 1, kFramesBytes,
                    kTrackBytes - 1}) {
    std::vector<uint8_t> changed = track;
    changed[at] ^= 1;
    EXPECT_FALSE(IsTrackFileOf(layout_, changed.data(), changed.size())) << at;
  }
}

TEST(FillerTrackTest, SizeShrinksBy769000APicture) {
  const struct {
    int last_index;
    int32_t size;
  } cases[] = {
      {-1, 315'769'000}, {0, 315'000'000}, {9, 308'079'000}, {97, 240'407'000}};
  for (const auto& c : cases) {
    EXPECT_EQ(FillerSize(c.last_index), c.size) << c.last_index;
  }
}

TEST(FillerTrackTest, WritesZerosOverAnyEarlierFile) {
  AlbumFolder album;
  // A longer file and a former picture track: neither leaves a trace.
  WriteBytes(album.cd() / "10.bin", std::vector<uint8_t>(1'000, 0x55));
  WriteFillerTrack(PlatformFileSystem(), Album(album.folder()), 10, 9);
  const auto path = album.cd() / "10.bin";
  EXPECT_EQ(std::filesystem::file_size(path), 308'079'000u);
  EXPECT_TRUE(AllZero(path));
}

}  // namespace
}  // namespace rovivar
