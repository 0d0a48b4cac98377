// rovivar-cli prepare run as a process, from photos and sounds the test
// makes, through to the image that make writes from them.
#include <gtest/gtest.h>

#include <filesystem>

#include "album/picture_loader.h"
#include "album/track_file.h"
#include "album_fixture.h"
#include "example_photos.h"
#include "process.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

ProcessResult Cli(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {ROVIVAR_CLI, "prepare"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv);
}

// The picture bytes of a track's first frame, as the disc carries them.
PictureBytes TrackPicture(const std::vector<uint8_t>& track) {
  PictureBytes picture{};
  for (size_t j = 0; j < kPictureGroups; ++j) {
    picture[2 * j] = track[kLeadInBytes + kGroupBytes * j];
    picture[2 * j + 1] = track[kLeadInBytes + kGroupBytes * j + 1];
  }
  return picture;
}

TEST(PrepareCommandTest, PhotosAndSoundsBecomeAnImageThatShowsThem) {
  TempFolder work;
  const fs::path photos = work.path() / "photos";
  fs::create_directories(photos);
  WriteExamplePhoto(0, photos / "10.jpg", 1'200, 900);
  WriteExamplePhoto(0, photos / "2.png", 300, 600);
  WriteExampleSound(0, photos / "2.wav", 6);
  WriteExamplePhoto(0, work.path() / "last.webp", 90, 90);
  const fs::path album = work.path() / "album";
  const ProcessResult r =
      Cli({photos.string(), (work.path() / "last.webp").string(), "-o",
           album.string(), "--make"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("prepared 3 pictures, 1 with sound"), std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("rovivar-cli: found 3 pictures"), std::string::npos);

  // 2.png is picture 0, with its sound; 10.jpg is 1, last.webp 2.
  EXPECT_TRUE(fs::exists(album / "Files" / "0.wav"));
  EXPECT_FALSE(fs::exists(album / "Files" / "1.wav"));
  EXPECT_EQ(fs::file_size(album / "Files" / "0.wav"), kTrackSamples);
  for (int k = 0; k < 3; ++k) {
    PictureBytes prepared{};
    LoadPicture(album.string(), k, prepared);
    const std::vector<uint8_t> track =
        ReadBytes(album / "CD" / (std::to_string(k) + ".bin"));
    ASSERT_EQ(track.size(), kTrackBytes);
    EXPECT_EQ(TrackPicture(track), prepared) << k;
  }
  const ProcessResult toc =
      RunProcess({"cdrdao", "show-toc", "VEDA.cue"}, (album / "CD").string());
  EXPECT_EQ(toc.exit_code, 0) << toc.err;
  EXPECT_NE((toc.out + toc.err).find("TRACK  4  Mode AUDIO"),
            std::string::npos);
}

TEST(PrepareCommandTest, FailuresNameTheFileAndLeaveTheAlbumAsItWas) {
  TempFolder work;
  AlbumFolder album;
  album.AddPictures(4);
  album.AddClip(3, {1, 2, 3});
  const std::vector<uint8_t> before = ReadBytes(album.files() / "3.wav");
  WriteExamplePhoto(0, work.path() / "good.jpg", 100, 100);
  WriteBytes(work.path() / "notes.png", {'h', 'i', '\n'});
  WriteBytes(work.path() / "empty.jpg", {});
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"good.jpg", "notes.png", "--force"}, "notes.png"},
      {{"good.jpg", "empty.jpg", "--force"}, "empty.jpg"},
      {{"good.jpg", "missing.jpg", "--force"}, "missing.jpg: No such file"},
      {{"good.jpg"}, "already holds pictures or clips"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args;
    for (const std::string& arg : c.args) {
      args.push_back(arg[0] == '-' ? arg : (work.path() / arg).string());
    }
    args.insert(args.end(), {"-o", album.folder()});
    const ProcessResult r = Cli(args);
    EXPECT_EQ(r.exit_code, 1) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(album.files() / "3.wav"), before) << c.says;
    EXPECT_TRUE(fs::exists(album.files() / "3.bmp")) << c.says;
  }
  std::vector<std::string> many(99, (work.path() / "good.jpg").string());
  many.insert(many.end(), {"-o", album.folder(), "--force"});
  const ProcessResult r = Cli(many);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("99 pictures given"), std::string::npos) << r.err;
}

TEST(PrepareCommandTest, ForceOverALongerAlbumLeavesNoStaleNumbers) {
  TempFolder work;
  AlbumFolder album;
  album.AddPictures(6);
  album.AddClip(0, {1});
  album.AddClip(5, {1});
  WriteExamplePhoto(0, work.path() / "a.jpg", 64, 48);
  WriteExamplePhoto(0, work.path() / "b.jpg", 64, 48);
  const ProcessResult r =
      Cli({(work.path() / "a.jpg").string(), (work.path() / "b.jpg").string(),
           "-o", album.folder(), "--force"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(album.files())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"0.bmp", "1.bmp"}));
  EXPECT_NE(r.out.find("next: rovivar-cli make " + album.folder()),
            std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace rovivar
