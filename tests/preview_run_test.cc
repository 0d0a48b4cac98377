/*
 * Writes an album of three pictures and two clips into a temporary folder, previews it through
 * PreviewAlbum and checks the sheet, the sounds and the report for the tracks. The expected levels
 * and samples are worked out from the same pictures and clips the album was made of, by LevelsOf
 * and Samples, and not from the track files. The tests of failures ask for a FileError about the
 * right path and then look at the folder, which must hold just what it held before the call.
 */
#include "preview/preview_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

#include "album/picture_loader.h"
#include "album/track_file.h"
#include "album_fixture.h"
#include "files/clip_wave.h"
#include "module_env.h"
#include "platform/faulty_file_system.h"
#include "platform/file.h"
#include "png/grey_png.h"
#include "preview/contact_sheet.h"
#include "sheet_fixture.h"
#include "source/track_source.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// Three pictures, a clip longer than a track carries, a short one and none.
class PreviewRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int k = 0; k < 3; ++k) album_.AddPicture(k, ExamplePicture(k));
    album_.AddClip(0, long_clip_);
    album_.AddClip(1, short_clip_);
    // A fatal failure in SetUp keeps the test body from running, so no test previews an album that
    // was only half written.
    ASSERT_TRUE(album_.Run().finished);
  }

  std::vector<TrackReport> Preview(const std::string& sounds) {
    // The source is a temporary that lives until the whole expression ends, so it outlasts the
    // call that reads from it. The third option, which the full-disk test sets to write over
    // earlier sounds, is left at its default here.
    return PreviewAlbum(PlatformFileSystem(), *Source(),
                        {sheet_.string(), sounds}, EncodeGreyPng)
        .tracks;
  }

  static LevelOf LevelsOf(int k) {
    // The lambda keeps its own copy of the green function, since the picture it comes from is a
    // temporary that is gone when LevelsOf returns.
    return [green = ExamplePicture(k).green](int x, int y) {
      return RoundHex(green(x, y));
    };
  }

  // The samples track k carries: its clip's first bytes, then silence.
  std::vector<uint8_t> Samples(int k) const {
    // Filling with silence first leaves the tail right for a short clip, and is the whole answer
    // for track 2, which has no clip.
    std::vector<uint8_t> samples(kTrackSamples, kSilence);
    const std::vector<uint8_t>& clip = k == 0 ? long_clip_ : short_clip_;
    if (k < 2) {
      // The smaller of the two sizes cuts the long clip at the track's end and keeps the short one
      // from being read past its own.
      std::copy_n(clip.begin(), std::min(clip.size(), kTrackSamples),
                  samples.begin());
    }
    return samples;
  }

  // The album's tracks, read by the sources linked in.
  std::unique_ptr<TrackSource> Source() const {
    return SourceReader().OpenTrackSource(album_.folder());
  }

  AlbumFolder album_;
  TempFolder out_;
  // Built from out_, so it has to stay declared after it: members are initialized in the order of
  // their declaration.
  const fs::path sheet_ = out_.path() / "sheet.png";
  // Two levels deep, so that a preview has to make both folders, with spaces in the name.
  const fs::path sounds_ = out_.path() / "sounds" / "of the album";
  const std::vector<uint8_t> long_clip_ = EncodeWave(SineTone(440, 4.5));
  const std::vector<uint8_t> short_clip_ = SineTone(330, 0.5);
};

TEST_F(PreviewRunTest, SheetAndSoundsShowWhatTheTracksCarry) {
  const std::vector<TrackReport> reports = Preview(sounds_.u8string());
  // Three pictures and the filler. The check is fatal because reports[3] is read below.
  ASSERT_EQ(reports.size(), 4u);
  for (const TrackReport& report : reports) {
    EXPECT_EQ(report.problem, ReadBackProblem::kNone) << report.index;
  }
  EXPECT_TRUE(reports[3].filler);

  const GreyImage sheet = LoadPng(sheet_);
  // The size for three pictures: the filler gets no place on the sheet. Fatal, since the checks
  // below look up pixels by position.
  ASSERT_EQ(sheet.width, SheetSize(3).x);
  ASSERT_EQ(sheet.height, SheetSize(3).y);
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(ShowsPicture(sheet, size_t(k), LevelsOf(k)));
    EXPECT_GT(LabelInk(sheet, size_t(k)).dark_pixels, 10) << k;
  }

  // Sound names count from 1 and tracks from 0, so the clip of track 0 is expected in track01.wav.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(ReadBytes(sounds_ / TrackSoundName(k + 1)),
              EncodeClipWave(Samples(k)))
        << k;
  }
  EXPECT_EQ(TrackSoundName(1), "track01.wav");
  // The empty braces are the end iterator, so this counts the entries: three sounds and none for
  // the filler.
  EXPECT_EQ(std::distance(fs::directory_iterator(sounds_), {}), 3);
}

TEST_F(PreviewRunTest, AnUndecidedPictureIsCrossedOutButKeepsItsSound) {
  std::vector<uint8_t> track = album_.Track(1);
  for (size_t f = 0; f < kFramesPerTrack; ++f) {
    // Puts a different byte at the same place in neighbouring frames, so the frames contradict
    // each other there. The value wraps after 255: frame 256 gets 0 again.
    track[f * kFrameBytes + kLeadInBytes] = uint8_t(f);
  }
  WriteBytes(album_.cd() / "1.bin", track);

  const std::vector<TrackReport> reports = Preview(sounds_.u8string());
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[1].problem, ReadBackProblem::kPictureUndecided);
  EXPECT_EQ(reports[0].problem, ReadBackProblem::kNone);
  EXPECT_EQ(reports[2].problem, ReadBackProblem::kNone);

  const GreyImage sheet = LoadPng(sheet_);
  const SheetPoint crossed = SheetPicturePosition(1);
  // The middle of the picture, where the two strokes of a cross meet.
  EXPECT_EQ(sheet.at(crossed.x + kSheetPictureWidth / 2,
                     crossed.y + kSheetPictureHeight / 2),
            kSheetInk);
  // The label of the crossed picture spans more pixels than its neighbour's, so it says more than
  // a plain label does.
  EXPECT_GT(LabelInk(sheet, 1).last - LabelInk(sheet, 1).first,
            LabelInk(sheet, 2).last - LabelInk(sheet, 2).first);
  EXPECT_TRUE(ShowsPicture(sheet, 2, LevelsOf(2)));
  EXPECT_EQ(ReadBytes(sounds_ / TrackSoundName(2)), EncodeClipWave(Samples(1)));
}

// What a folder holds: each file's name and bytes.
std::map<std::string, std::vector<uint8_t>> Contents(const fs::path& folder) {
  std::map<std::string, std::vector<uint8_t>> contents;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    // A folder is listed with no bytes, so an empty folder left behind shows up as a difference
    // too.
    contents[name] = entry.is_regular_file() ? ReadBytes(entry.path())
                                             : std::vector<uint8_t>();
  }
  return contents;
}

TEST_F(PreviewRunTest, AFullDiskLeavesTheEarlierFilesAsTheyWere) {
  TempFolder disk;
  const fs::path sheet = disk.path() / "sheet.png";
  const fs::path old_sounds = disk.path() / "old";
  const fs::path new_sounds = disk.path() / "new" / "sounds";
  PreviewAlbum(PlatformFileSystem(), *Source(),
               {sheet.u8string(), old_sounds.u8string()}, EncodeGreyPng);
  // No room left, which no sheet or sound fits in.
  FaultyFileSystem faulty;
  faulty.LimitRoom(0, "No space left on device");
  const auto before = Contents(disk.path());
  // The sheet alone, sounds that would replace earlier ones, and sounds whose two folders have to
  // be made first.
  for (const fs::path& sounds : {fs::path(), old_sounds, new_sounds}) {
    SCOPED_TRACE(sounds);
    try {
      // Forced, since the sounds from before are there.
      PreviewAlbum(faulty, *Source(),
                   {sheet.u8string(), sounds.u8string(), true}, EncodeGreyPng);
      // Not FAIL, which would return from the test and skip the remaining folders.
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.reason(), "No space left on device");
    }
    EXPECT_EQ(Contents(disk.path()), before);
  }
}

TEST_F(PreviewRunTest, AnUnwritablePlaceNamesThePathAndLeavesNothing) {
  const std::string sheet = (out_.path() / "absent" / "sheet.png").u8string();
  try {
    PreviewAlbum(PlatformFileSystem(), *Source(),
                 {sheet, (out_.path() / "sounds").u8string()}, EncodeGreyPng);
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), sheet);
    EXPECT_EQ(error.reason(), "No such file or directory");
  }
  // The sounds folder could have been made here, so its absence shows that a failing sheet takes
  // the sounds with it.
  EXPECT_TRUE(fs::is_empty(out_.path()));
}

TEST_F(PreviewRunTest, WithoutASoundsFolderOnlyTheSheetIsWritten) {
  Preview("");
  EXPECT_TRUE(fs::exists(sheet_));
  EXPECT_EQ(std::distance(fs::directory_iterator(out_.path()), {}), 1);
}

TEST_F(PreviewRunTest, ASoundsFolderThatCannotBeMadeIsNamed) {
  // A plain file where the parent of sounds_ should be. The error still has to name the whole
  // folder asked for, not this file.
  WriteBytes(out_.path() / "sounds", {1});
  try {
    Preview(sounds_.u8string());
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), sounds_.u8string());
    EXPECT_EQ(error.reason(), "Not a directory");
  }
  EXPECT_FALSE(fs::exists(sheet_));
}

// The sheet is encoded after every sound is staged: they go, and so does
// the sounds folder made for them.
TEST_F(PreviewRunTest, ASheetThatCannotBeEncodedLeavesTheEarlierFiles) {
  // An earlier sheet, as far as its start tells.
  const std::vector<uint8_t> earlier = {0x89, 'P',  'N', 'G', '\r', '\n',
                                        0x1a, '\n', 1,   2,   3};
  WriteBytes(sheet_, earlier);
  try {
    PreviewAlbum(
        PlatformFileSystem(), *Source(),
        {sheet_.u8string(), sounds_.u8string()},
        [](const std::vector<uint8_t>&, int, int) -> std::vector<uint8_t> {
          // Not a FileError: PreviewAlbum has to turn it into one that names the sheet and keeps
          // the words.
          throw std::runtime_error("could not encode: no memory");
        });
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), sheet_.u8string());
    EXPECT_EQ(error.reason(), "could not encode: no memory");
  }
  EXPECT_EQ(ReadBytes(sheet_), earlier);
  // Only the earlier sheet is left, so the outer "sounds" folder is gone as well as the one inside
  // it.
  EXPECT_EQ(std::distance(fs::directory_iterator(out_.path()), {}), 1);
}

}  // namespace
}  // namespace rovivar
