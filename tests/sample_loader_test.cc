#include "album/sample_loader.h"

#include <gtest/gtest.h>

#include "album_fixture.h"

namespace rovivar {
namespace {

// Loads a clip of `bytes` into a silent buffer.
SampleBuffer Load(AlbumFolder& album, const std::vector<uint8_t>& bytes) {
  album.AddClip(0, bytes);
  SampleBuffer samples;
  samples.fill(kSilence);
  LoadSamples(PlatformFileSystem(), Album(album.folder()), 0, samples);
  return samples;
}

TEST(SampleLoaderTest, CopiesTheClipFromItsFirstByte) {
  AlbumFolder album;
  SampleBuffer silent;
  silent.fill(kSilence);
  EXPECT_EQ(Load(album, {}), silent);

  const SampleBuffer sevens = Load(album, std::vector<uint8_t>(1'000, 7));
  for (size_t n = 0; n < sevens.size(); ++n) {
    ASSERT_EQ(sevens[n], n < 1'000 ? 7 : 128) << n;
  }
}

TEST(SampleLoaderTest, TrackTakesOnlyTheClipsFirst176400Bytes) {
  AlbumFolder album;
  for (size_t size : {200'000u, 600'000u}) {
    std::vector<uint8_t> clip = EncodeWave(std::vector<uint8_t>(size - 44));
    for (size_t i = 44; i < clip.size(); ++i) clip[i] = uint8_t(i % 251);
    const SampleBuffer samples = Load(album, clip);
    // The wave header's bytes are the first samples.
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), clip.begin()))
        << size;
  }
}

// A track's sound starts from silence whatever the buffer held: the
// clip where there is one, silence alone where there is none.
TEST(SampleLoaderTest, TrackSamplesAreTheClipOverSilence) {
  AlbumFolder album;
  album.AddClip(1, std::vector<uint8_t>(10, 7));
  SampleBuffer samples;
  for (int k : {0, 1}) {
    samples.fill(3);
    LoadTrackSamples(PlatformFileSystem(), Album(album.folder()), k, samples);
    for (size_t n = 0; n < samples.size(); ++n) {
      ASSERT_EQ(samples[n], k == 1 && n < 10 ? 7 : kSilence) << k << " " << n;
    }
  }
}

}  // namespace
}  // namespace rovivar
