#include "album/track_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "album_fixture.h"
#include "platform/file.h"

namespace rovivar {
namespace {

// The track as the format states it, one byte after another.
std::vector<uint8_t> LiteralTrack(const PictureBytes& picture,
                                  const std::vector<uint8_t>& samples) {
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

// A clip's bytes are the track's samples as they are, header and all.
std::vector<uint8_t> ClipOf(uint8_t (*sample)(size_t n)) {
  std::vector<uint8_t> clip(kTrackSamples);
  for (size_t n = 0; n < clip.size(); ++n) clip[n] = sample(n);
  return clip;
}

const std::vector<uint8_t> kSilentTrack(kTrackSamples, kSilence);

class TrackFileTest : public ::testing::Test {
 protected:
  AlbumFolder album_;
  TrackWorkspace track_;
};

TEST_F(TrackFileTest, WritesFramesOfPictureAndSamplesThenZeroTail) {
  BitmapRecipe recipe;
  recipe.green = [](int x, int y) { return uint8_t(x * 3 + y); };
  album_.AddPicture(4, recipe);
  const std::vector<uint8_t> clip =
      ClipOf([](size_t n) { return uint8_t(n * 7); });
  album_.AddClip(4, clip);
  WriteTrackFile(PlatformFileSystem(), Album(album_.folder()), 4, track_);

  const std::vector<uint8_t> track = album_.Track(4);
  ASSERT_EQ(track.size(), 787'220u);
  EXPECT_EQ(track, LiteralTrack(track_.picture, clip));
  EXPECT_NE(track_.picture, PictureBytes{});        // the picture was loaded
  EXPECT_EQ(track[705'599], uint8_t(176'399 * 7));  // last sample
  EXPECT_EQ(track[705'600], 0);                     // zero tail from here
}

TEST_F(TrackFileTest, WorkspaceKeepsNothingOfTheTrackBefore) {
  // One workspace serves every track of a run; track 1 has no clip.
  album_.AddPicture(0, ExamplePicture(0));
  album_.AddPicture(1, ExamplePicture(1));
  album_.AddClip(0, ClipOf([](size_t) { return uint8_t(9); }));
  WriteTrackFile(PlatformFileSystem(), Album(album_.folder()), 0, track_);
  WriteTrackFile(PlatformFileSystem(), Album(album_.folder()), 1, track_);

  const std::vector<uint8_t> track = album_.Track(1);
  EXPECT_EQ(track, LiteralTrack(track_.picture, kSilentTrack));
  for (size_t i = 3; i < 705'600; i += 4) ASSERT_EQ(track[i], 0x80) << i;
}

TEST_F(TrackFileTest, PictureFailureLeavesFrameOnesLeadIn) {
  WriteBytes(album_.files() / "2.bmp", std::vector<uint8_t>(60));
  EXPECT_THROW(
      WriteTrackFile(PlatformFileSystem(), Album(album_.folder()), 2, track_),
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
  EXPECT_THROW(
      WriteTrackFile(PlatformFileSystem(), Album(album_.folder()), 2, track_),
      FileError);
  std::vector<uint8_t> expected = earlier;
  for (size_t i = 0; i < 2'680; ++i) expected[i] = i % 4 == 3 ? 0x80 : 0xE1;
  EXPECT_EQ(album_.Track(2), expected);
}

TEST_F(TrackFileTest, RewritingALongerFileLeavesExactlyTheTrack) {
  WriteBytes(album_.cd() / "0.bin", std::vector<uint8_t>(2'000'000, 0x77));
  album_.AddPicture(0);
  WriteTrackFile(PlatformFileSystem(), Album(album_.folder()), 0, track_);
  EXPECT_EQ(album_.Track(0), LiteralTrack(track_.picture, kSilentTrack));
}

// What check takes for a track make wrote is exactly what it writes: a
// byte off anywhere, or a file a byte longer or shorter, is another track.
TEST_F(TrackFileTest, TellsTheTrackItWritesFromAnyOther) {
  album_.AddPicture(0, ExamplePicture(0));
  album_.AddClip(0, ClipOf([](size_t n) { return uint8_t(n % 13); }));
  WriteTrackFile(PlatformFileSystem(), Album(album_.folder()), 0, track_);
  const std::vector<uint8_t> track = album_.Track(0);
  EXPECT_TRUE(IsTrackFileOf(track_.layout, track.data(), track.size()));

  std::vector<uint8_t> longer = track;
  longer.push_back(0);
  EXPECT_FALSE(IsTrackFileOf(track_.layout, longer.data(), longer.size()));
  EXPECT_FALSE(IsTrackFileOf(track_.layout, track.data(), track.size() - 1));
  for (size_t at : {size_t{0}, kLeadInBytes + 1, kFramesBytes - 1, kFramesBytes,
                    kTrackBytes - 1}) {
    std::vector<uint8_t> changed = track;
    changed[at] ^= 1;
    EXPECT_FALSE(IsTrackFileOf(track_.layout, changed.data(), changed.size()))
        << at;
  }
}

// Check's expectation of a track is the run's: with a clip short or long,
// or none, what LayOutTrack lays out is the file WriteTrackFile wrote, and
// a picture that does not load fails both.
TEST_F(TrackFileTest, LaysOutWhatItWrites) {
  album_.AddPictures(3);
  album_.AddClip(0, std::vector<uint8_t>(1'000, 3));
  album_.AddClip(1, std::vector<uint8_t>(kTrackSamples + 500, 200));
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    WriteTrackFile(PlatformFileSystem(), Album(album_.folder()), k, track_);
    const std::vector<uint8_t> track = album_.Track(k);
    TrackWorkspace expected;
    LayOutTrack(PlatformFileSystem(), Album(album_.folder()), k, expected);
    EXPECT_TRUE(IsTrackFileOf(expected.layout, track.data(), track.size()));
    // The workspace of another track's files is not this one's.
    LayOutTrack(PlatformFileSystem(), Album(album_.folder()), (k + 1) % 3,
                expected);
    EXPECT_FALSE(IsTrackFileOf(expected.layout, track.data(), track.size()));
  }
  WriteBytes(album_.files() / "2.bmp", std::vector<uint8_t>(60));
  TrackWorkspace expected;
  EXPECT_THROW(
      LayOutTrack(PlatformFileSystem(), Album(album_.folder()), 2, expected),
      FileError);
}

// The size is 315,769,000 less 769,000 for each picture, and last_index counts from 0, so -1 means
// no pictures. For 9 that is ten pictures: 315,769,000 - 7,690,000 = 308,079,000.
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
