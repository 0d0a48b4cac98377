// The waveOut clip player: it plays where Windows has a sound device and
// says why not where it has none, and stopping is safe at any time.
#include <gtest/gtest.h>

#include <cstdlib>

#include "album/album.h"
#include "player/clip_player.h"

namespace rovivar {
namespace {

TEST(WaveOutClipPlayer, PlaysWhereThereIsADeviceAndSaysWhyNotElsewhere) {
  const std::unique_ptr<ClipPlayer> player = MakeWaveOutClipPlayer();
  const std::string unavailable = player->Unavailable();
  const std::vector<uint8_t> track(kTrackSamples, 128);
  const std::string played = player->Play(track);
  if (unavailable.empty()) {
    EXPECT_EQ(played, "");
  } else {
    EXPECT_NE(played, "") << "Play claims to play without a device";
  }
  // The test's own run names which it is to be (see tests/CMakeLists.txt).
  if (const char* device = std::getenv("ROVIVAR_SOUND_DEVICE")) {
    EXPECT_EQ(unavailable.empty(), std::string(device) == "yes") << unavailable;
  }
  // A second clip stops the first; Stop twice, and the player's end
  // after it, find nothing left to stop.
  player->Play(track);
  player->Stop();
  player->Stop();
}

}  // namespace
}  // namespace rovivar
