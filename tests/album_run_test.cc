/*
 * Makes whole albums in temporary folders and checks what a run leaves in CD: a track for each
 * picture, a filler track after them and the cue sheet. A test puts pictures and clips into an
 * AlbumFolder, calls Run, then compares the outcome, the progress texts and the files. The
 * progress texts show two passes: a scan that counts pictures up to the first missing number, then
 * the writing of the tracks. Failed runs and runs over an older album check which files stay
 * behind.
 */
#include "album/album_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "album/cue_sheet.h"
#include "album/run_failure.h"
#include "album/track_file.h"
#include "album_fixture.h"
#include "window/captions.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// The run's files that exist in CD, by name.
std::vector<std::string> Written(const AlbumFolder& album) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(album.cd())) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives entries in no set order, so the lists compared below need sorting.
  // The order is by character: digits come before VEDA.cue.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AlbumRunTest, ThreePicturesMakeTheWholeImage) {
  AlbumFolder album;
  album.AddPictures(3);
  album.AddClip(1, std::vector<uint8_t>(1'000, 7));
  const AlbumOutcome outcome = album.Run();
  ASSERT_TRUE(outcome.finished) << Cause(outcome);
  EXPECT_EQ(outcome.picture_count, 3);
  // The scan reports one number more than there are pictures, since it must miss 3 to know that 2
  // was the last.
  EXPECT_EQ(album.progress,
            (Texts{" 0", " 1", " 2", " 3", " 0", " 1", " 2", "Done!"}));
  EXPECT_EQ(Written(album), (std::vector<std::string>{"0.bin", "1.bin", "2.bin",
                                                      "3.bin", "VEDA.cue"}));
  const std::vector<uint8_t> silent = album.Track(0);
  const std::vector<uint8_t> with_clip = album.Track(1);
  ASSERT_EQ(silent.size(), kTrackBytes);
  ASSERT_EQ(with_clip.size(), kTrackBytes);
  // The clip's samples lie in every fourth byte, from offset 3. Its 1,000 bytes therefore end at
  // offset 3 + 999 * 4 = 3,999, and silence, 128, fills the rest.
  for (size_t i = 3; i < 705'600; i += 4) {
    ASSERT_EQ(silent[i], 128) << i;
    ASSERT_EQ(with_clip[i], i < 4'000 ? 7 : 128) << i;
  }
  EXPECT_EQ(album.Track(2), silent);
  EXPECT_EQ(fs::file_size(album.cd() / "3.bin"), 313'462'000u);
}

TEST(AlbumRunTest, ScanStopsAtTheFirstGap) {
  const struct {
    const char* what;
    std::vector<int> pictures;
    std::vector<int> clips;
    // Pictures the scan counts before its first gap; clips do not add to it.
    int found;
  } cases[] = {
      {"none", {}, {0, 1}, 0},
      {"gap after 1", {0, 1, 3}, {3}, 2},
      {"no 0", {1, 2}, {}, 0},
  };
  for (const auto& c : cases) {
    AlbumFolder album;
    for (int k : c.pictures) album.AddPicture(k);
    for (int k : c.clips) album.AddClip(k, std::vector<uint8_t>(10, 1));
    ASSERT_TRUE(album.Run().finished) << c.what;
    // For two pictures that is 0, 1, 2 from the scan, 0, 1 from the tracks and Done!, six texts.
    EXPECT_EQ(album.progress.size(), size_t(1 + c.found + c.found + 1))
        << c.what;
    const fs::path filler = album.cd() / (std::to_string(c.found) + ".bin");
    // FillerSize takes the number of the last picture, so an album without any asks for
    // FillerSize(-1).
    EXPECT_EQ(fs::file_size(filler), uint64_t(FillerSize(c.found - 1)))
        << c.what;
    // One track for each picture found, plus the filler and the cue sheet.
    EXPECT_EQ(Written(album).size(), size_t(c.found + 2)) << c.what;
  }
}

TEST(AlbumRunTest, WithoutFilesFolderMakesTheEmptyAlbum) {
  AlbumFolder album;
  fs::remove(album.files());
  ASSERT_TRUE(album.Run().finished);
  EXPECT_EQ(album.progress, (Texts{" 0", "Done!"}));
  // The largest filler: each picture takes 769,000 bytes off it, so three leave the 313,462,000
  // checked above.
  EXPECT_EQ(fs::file_size(album.cd() / "0.bin"), 315'769'000u);
}

TEST(AlbumRunTest, FoldersAreNotPicturesOrClips) {
  AlbumFolder album;
  album.AddPicture(0);
  fs::create_directory(album.files() / "0.wav");
  fs::create_directory(album.files() / "1.bmp");
  album.AddPicture(2);
  ASSERT_TRUE(album.Run().finished);
  // The folder 1.bmp ends the scan as a missing picture would, so picture 2 is never reached.
  EXPECT_EQ(album.progress, (Texts{" 0", " 1", " 0", "Done!"}));
  const std::vector<uint8_t> track = album.Track(0);
  EXPECT_EQ(track[3], 128);
}

TEST(AlbumRunTest, HundredPicturesUseTheFirst98) {
  AlbumFolder album;
  album.AddPictures(100);
  ASSERT_TRUE(album.Run().finished);
  Texts expected;
  // Here the scan stops at its limit and not at a gap, so no text for 98 follows.
  for (int n = 0; n <= 97; ++n) expected.push_back(ProgressText(n));
  for (int n = 0; n <= 97; ++n) expected.push_back(ProgressText(n));
  expected.push_back("Done!");
  EXPECT_EQ(album.progress, expected);
  EXPECT_EQ(fs::file_size(album.cd() / "98.bin"), 240'407'000u);
  EXPECT_FALSE(fs::exists(album.cd() / "99.bin"));
  std::string sheet;
  // The 98 pictures and the filler make 99 entries, as many tracks as an audio CD can have.
  for (int k = 0; k <= 98; ++k) sheet += CueEntry(k);
  EXPECT_EQ(album.CueSheet(), sheet);
}

TEST(AlbumRunTest, FailureNamesTheTrackAndKeepsWhatWasWritten) {
  {  // no CD folder: before the track loop
    AlbumFolder album;
    album.AddPictures(2);
    fs::remove(album.cd());
    const AlbumOutcome outcome = album.Run();
    EXPECT_FALSE(outcome.finished);
    // No track was begun, so the message has no number before .bmp.
    EXPECT_EQ(RunFailureMessage(outcome),
              "Processing ended unexpectedly at .bmp");
    // The reason is the system's own text.
    EXPECT_EQ(
        Cause(outcome).rfind(Album(album.folder()).CueSheetPath() + ": ", 0),
        0u)
        << Cause(outcome);
    EXPECT_EQ(album.progress, (Texts{" 0", " 1", " 2"}));
  }
  {  // a short picture 1
    AlbumFolder album;
    album.AddPictures(3);
    WriteBytes(album.files() / "1.bmp", std::vector<uint8_t>(19'252));
    const AlbumOutcome outcome = album.Run();
    EXPECT_FALSE(outcome.finished);
    EXPECT_EQ(RunFailureMessage(outcome),
              "Processing ended unexpectedly at 1.bmp");
    EXPECT_EQ(
        Cause(outcome).rfind(Album(album.folder()).PicturePath(1) + ": ", 0),
        0u);
    // Track 1 is already named in the sheet and has its lead-in when its picture fails; picture 2
    // and the filler are never begun.
    EXPECT_EQ(album.CueSheet(), CueEntry(0) + CueEntry(1));
    EXPECT_EQ(album.Track(0).size(), kTrackBytes);
    EXPECT_EQ(album.Track(1).size(), kLeadInBytes);
    EXPECT_EQ(Written(album),
              (std::vector<std::string>{"0.bin", "1.bin", "VEDA.cue"}));
  }
}

TEST(AlbumRunTest, RerunOverALongerAlbumLeavesOnlyTheNewOne) {
  AlbumFolder album;
  album.AddPictures(5);
  ASSERT_TRUE(album.Run().finished);
  // Two pictures stay, so the second run's filler takes the name 2.bin.
  for (int k = 2; k < 5; ++k) {
    fs::remove(album.files() / (std::to_string(k) + ".bmp"));
  }
  ASSERT_TRUE(album.Run().finished);

  AlbumFolder fresh;
  fresh.AddPictures(2);
  ASSERT_TRUE(fresh.Run().finished);
  EXPECT_EQ(album.CueSheet(), fresh.CueSheet());
  for (int k = 0; k <= 1; ++k) EXPECT_EQ(album.Track(k), fresh.Track(k)) << k;
  // The filler 2.bin was a picture track.
  EXPECT_EQ(fs::file_size(album.cd() / "2.bin"), uint64_t(FillerSize(1)));
  // Size alone would not show picture bytes left over from the first run.
  EXPECT_TRUE(AllZero(album.cd() / "2.bin"));
  // A former filler, 5.bin, is not the run's and stays as it was.
  EXPECT_EQ(fs::file_size(album.cd() / "5.bin"), uint64_t(FillerSize(4)));
}

}  // namespace
}  // namespace rovivar
