// rovivar-cli extract run as a process: what it says and leaves when a
// track does not read back exactly, with and without --partial.
#include <gtest/gtest.h>

#include <filesystem>

#include "album/track_file.h"
#include "album_fixture.h"
#include "files/clip_wave.h"
#include "process.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// Looks for a part anywhere in the text, so the checks pin the wording that matters and leave the
// lines around it free.
bool Says(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Makes a real image of three pictures, the first two with 3.5 s clips and the third silent, and
// runs the program on it. Tests damage files in CD before they call Extract. A failed make in
// SetUp ends the test before its body runs.
class ExtractCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int k = 0; k < 3; ++k) {
      album_.AddPicture(k, ExamplePicture(k));
      if (k != 2) album_.AddClip(k, EncodeClipWave(SineTone(300, 3.5)));
    }
    ASSERT_TRUE(album_.Run().finished);
  }

  ProcessResult Extract(const std::vector<std::string>& options = {}) {
    std::vector<std::string> command = {ROVIVAR_CLI, "extract", album_.folder(),
                                        "-o", out_.string()};
    command.insert(command.end(), options.begin(), options.end());
    return RunProcess(command);
  }

  AlbumFolder album_;
  TempFolder place_;
  // Named but not created, so a test can tell whether the program made it. It uses place_, which
  // therefore has to be declared first.
  const fs::path out_ = place_.path() / "copy";
};

TEST_F(ExtractCommandTest, ACleanAlbumComesBackWithoutClipsForSilentTracks) {
  const ProcessResult r = Extract();
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(Says(r.out, "extracted 3 pictures and 2 clips into " +
                              out_.string() + "/Files"))
      << r.out;
  EXPECT_FALSE(fs::exists(out_ / "Files" / "2.wav"));
}

TEST_F(ExtractCommandTest, ACutTrackIsNamedAndNothingIsWritten) {
  // Files count from 0 and tracks from 1, so 1.bin is track 2. The message's figure follows from
  // the cut: 100,000 bytes hold 25,000 samples at 4 bytes each, which is 0.567 s at 44,100 a
  // second, and 4 - 0.567 = 3.433.
  fs::resize_file(album_.cd() / "1.bin", 100'000);
  const std::string track =
      "track 2 (" + (album_.cd() / "1.bin").string() + ")";
  const std::string lost = "lacks 3.433 of its 4 seconds of sound";

  ProcessResult r = Extract();
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(Says(r.err, "rovivar-cli: error: " + track + " " + lost + "\n"))
      << r.err;
  EXPECT_TRUE(Says(r.err,
                   "nothing was extracted: 1 track does not read back "
                   "exactly (--partial writes what does); " +
                       out_.string() + " was not made"))
      << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::exists(out_));

  // An album that was there already is left as it was, and said so.
  fs::create_directories(out_ / "Files");
  r = Extract();
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(Says(r.err, out_.string() + " is as it was")) << r.err;
  EXPECT_TRUE(fs::is_empty(out_ / "Files"));
  // Puts the place back as it was for the first run, so --partial has to make the album itself.
  fs::remove_all(out_);

  r = Extract({"--partial"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Says(r.err, "rovivar-cli: warning: " + track + " " + lost +
                              ", which 1.wav has as silence\n"))
      << r.err;
  EXPECT_TRUE(Says(r.out, "extracted 3 pictures and 2 clips")) << r.out;
  // The clip keeps its full length although most of the sound is lost, since silence fills the
  // rest.
  EXPECT_EQ(fs::file_size(out_ / "Files" / "1.wav"), kTrackSamples);
}

TEST_F(ExtractCommandTest, PartialNamesAPictureItCouldNotWrite) {
  std::vector<uint8_t> bytes = album_.Track(0);
  for (size_t f = 0; f < kFramesPerTrack; ++f) {
    // Gives one picture byte a different value in each frame, repeating only after 256 frames, so
    // no value comes near a majority. The sound is untouched, which is why 0.wav is still expected
    // below.
    bytes[f * kFrameBytes + kLeadInBytes] = uint8_t(f);
  }
  WriteBytes(album_.cd() / "0.bin", bytes);
  fs::remove(album_.cd() / "2.bin");

  const ProcessResult r = Extract({"--partial"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Says(r.err,
                   "has frames too damaged for a majority to decide "
                   "its picture, so there is no 0.bmp\n"))
      << r.err;
  EXPECT_TRUE(Says(r.err,
                   "cannot be read: No such file or directory, so "
                   "there is no 2.bmp and no 2.wav\n"))
      << r.err;
  // Track 0 loses its picture and track 2 is gone, which leaves 1.bmp. Both clips survive, because
  // the missing track never had one.
  EXPECT_TRUE(Says(r.out, "extracted 1 of 3 pictures and 2 clips")) << r.out;
  EXPECT_FALSE(fs::exists(out_ / "Files" / "0.bmp"));
  EXPECT_TRUE(fs::exists(out_ / "Files" / "0.wav"));
  EXPECT_TRUE(fs::exists(out_ / "Files" / "1.bmp"));
}

// The image of an album of no picture, as the window makes one, comes
// back as that album; make refuses it, so it is not named as the next
// step.
TEST(ExtractCommandEmptyTest, AnImageOfNoPictureNamesNoMakeToRun) {
  AlbumFolder empty;
  ASSERT_TRUE(empty.Run().finished);
  TempFolder place;
  const fs::path out = place.path() / "copy";
  const ProcessResult r =
      RunProcess({ROVIVAR_CLI, "extract", empty.folder(), "-o", out.string()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Says(r.out, "extracted 0 pictures and 0 clips")) << r.out;
  // The run succeeds, so it is the count of pictures and not a failure that holds back the next
  // step.
  EXPECT_FALSE(Says(r.out, "next:")) << r.out;
  EXPECT_TRUE(Says(r.err, "the image holds no picture, only its filler"))
      << r.err;
}

}  // namespace
}  // namespace rovivar
