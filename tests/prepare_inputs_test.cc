#include "prepare/prepare_inputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "album_fixture.h"
#include "platform/file.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

TEST(PrepareInputsTest, NaturalOrder) {
  std::vector<std::string> names = {"img10.jpg", "img2.jpg",  "IMG1.jpg",
                                    "b.png",     "a10b.png",  "a9c.png",
                                    "img02.jpg", "img007.jpg"};
  std::sort(names.begin(), names.end(), NaturalLess);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "a9c.png", "a10b.png", "b.png", "IMG1.jpg", "img02.jpg",
                       "img2.jpg", "img007.jpg", "img10.jpg"}));
  EXPECT_FALSE(NaturalLess("x", "x"));
  EXPECT_TRUE(NaturalLess("x", "x1"));
}

class GatherTest : public ::testing::Test {
 protected:
  std::string Touch(const std::string& name) {
    const fs::path path = folder_.path() / name;
    fs::create_directories(path.parent_path());
    WriteBytes(path, {1});
    return path.string();
  }
  std::string At(const std::string& name) const {
    return (folder_.path() / name).string();
  }
  TempFolder folder_;
};

TEST_F(GatherTest, FoldersInNaturalOrderThenTheOrderGivenWithSoundsBeside) {
  Touch("trip/10.jpg");
  Touch("trip/2.JPG");
  Touch("trip/2.mp3");
  Touch("trip/notes.txt");
  Touch("trip/.hidden.jpg");
  Touch("trip/10.flac");
  Touch("beach.png");
  Touch("beach.WAV");
  Touch("lone.png");
  const std::vector<PrepareInput> inputs =
      GatherInputs({At("lone.png"), At("trip"), At("beach.png")});
  ASSERT_EQ(inputs.size(), 4u);
  EXPECT_EQ(inputs[0].picture, At("lone.png"));
  EXPECT_FALSE(inputs[0].sound);
  EXPECT_EQ(fs::path(inputs[1].picture).filename(), "2.JPG");
  EXPECT_EQ(fs::path(inputs[1].sound.value()).filename(), "2.mp3");
  EXPECT_EQ(fs::path(inputs[2].picture).filename(), "10.jpg");
  EXPECT_EQ(fs::path(inputs[2].sound.value()).filename(), "10.flac");
  EXPECT_EQ(inputs[3].picture, At("beach.png"));
  EXPECT_EQ(fs::path(inputs[3].sound.value()).filename(), "beach.WAV");
}

TEST_F(GatherTest, ASoundNamedWithItsPictureIsTakenOnce) {
  Touch("a.jpg");
  Touch("a.ogg");
  const std::vector<PrepareInput> inputs =
      GatherInputs({At("a.ogg"), At("a.jpg")});  // as a shell's a.* gives
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(fs::path(inputs[0].sound.value()).filename(), "a.ogg");
}

TEST_F(GatherTest, InputsThatCannotMakeAnAlbum) {
  Touch("two/x.jpg");
  Touch("two/x.wav");
  Touch("two/x.mp3");
  Touch("empty/readme.txt");
  Touch("orphan.opus");
  const struct {
    std::string input;
    const char* reason;
  } cases[] = {
      {At("missing.jpg"), "No such file or directory"},
      {At("two"), "has two sounds beside it"},
      {At("empty"), "holds no pictures"},
      {At("orphan.opus"), "is a sound without a picture"},
  };
  for (const auto& c : cases) {
    try {
      GatherInputs({c.input});
      ADD_FAILURE() << c.input << " was taken";
    } catch (const FileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
          << error.what();
      EXPECT_NE(error.path().find(fs::path(c.input).filename().string()),
                std::string::npos)
          << error.path();
    }
  }
}

}  // namespace
}  // namespace rovivar
