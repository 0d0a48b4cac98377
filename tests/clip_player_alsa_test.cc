// The ALSA clip player on ALSA's file device, which keeps what is played
// in a file in front of the null device, and on a device that is not
// there.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "player/clip_player.h"

namespace rovivar {
namespace {

class ClipPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    played_ = testing::TempDir() + "played-" +
              testing::UnitTest::GetInstance()->current_test_info()->name() +
              ".raw";
    std::filesystem::remove(played_);
  }
  void TearDown() override { std::filesystem::remove(played_); }

  // ALSA's own "file" device of alsa.conf: the samples as they come.
  std::string Device() const { return "file:'" + played_ + "',raw"; }

  // What the file holds once it stops growing, waiting up to 10 s.
  std::vector<uint8_t> Played(size_t expected) const {
    for (int i = 0; i < 100; ++i) {
      std::error_code error;
      if (std::filesystem::file_size(played_, error) >= expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::ifstream file(played_, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
  }

  std::string played_;
};

TEST_F(ClipPlayerTest, PlaysEverySampleAsGiven) {
  const std::unique_ptr<ClipPlayer> player = MakeAlsaClipPlayer(Device());
  ASSERT_EQ(player->Unavailable(), "");
  std::vector<uint8_t> samples(44'100);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = uint8_t(i * 7);
  ASSERT_EQ(player->Play(samples), "");
  EXPECT_EQ(Played(samples.size()), samples);
}

TEST_F(ClipPlayerTest, PlayStopsWhatPlaysAndStopTwiceDoesNothing) {
  const std::unique_ptr<ClipPlayer> player = MakeAlsaClipPlayer(Device());
  ASSERT_EQ(player->Play(std::vector<uint8_t>(176'400, 1)), "");
  ASSERT_EQ(player->Play(std::vector<uint8_t>(100, 2)), "");
  // The second clip's file replaced the first's.
  EXPECT_EQ(Played(100), std::vector<uint8_t>(100, 2));
  player->Stop();
  player->Stop();
}

TEST_F(ClipPlayerTest, ADeviceThatIsNotThereSaysWhyAndPlaysNothing) {
  const std::unique_ptr<ClipPlayer> player =
      MakeAlsaClipPlayer("hw:CARD=NoSuchCard");
  EXPECT_NE(player->Unavailable(), "");
  EXPECT_NE(player->Play(std::vector<uint8_t>(100, 128)), "");
  player->Stop();
}

}  // namespace
}  // namespace rovivar
