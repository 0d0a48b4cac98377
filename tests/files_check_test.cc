// What check finds in albums' Files folders laid out here, each a way in
// which the disc would differ from what the files suggest.
#include "check/files_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <tuple>

#include "album/album.h"
#include "album_fixture.h"
#include "files/clip_wave.h"
#include "module_env.h"
#include "sound_fixture.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// Lays out an album folder for each row of a table, runs CheckFiles over it and compares what it
// finds, in order, with what the row expects. Small helpers make what an ordinary album lacks:
// bytes that are no sound, or a FIFO in a file's place. The first test pins which findings come
// out and how many pictures count, the second the details a finding carries, the third that
// certain layouts give errors and no mere warnings. Each row gets a fresh AlbumFolder, so none
// sees another's files.
struct Expected {
  FindingKind kind;
  std::string file;
  // Compared in each row, unlike the two fields below: a row that leaves it out expects a finding
  // without numbers.
  std::vector<int> numbers = {};
  std::string reason = "";  // checked when given
  uint64_t clip_bytes = 0;  // a cut clip's; checked when given
};

// Both ends are included: Range(6, 19) gives the 14 numbers from 6 to 19. A first past last gives
// an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> numbers;
  for (int k = first; k <= last; ++k) numbers.push_back(k);
  return numbers;
}

std::vector<uint8_t> TextFile(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// mkfifo fails where the name is taken, so whatever stands there goes first; removing a name that
// is not there does no harm. A plain blocking open of a FIFO for reading waits for a writer, so a
// check that opened one this way would hang here. The ASSERT leaves only this helper, and the
// calling test goes on.
void MakeFifo(const fs::path& path) {
  fs::remove(path);
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
}

TEST(FilesCheckTest, FindsWhatTheDiscWouldLeaveOutOrGetWrong) {
  // One pixel short of the 80 a picture needs. A row of the table captures it by reference, so it
  // has to outlive the loop that runs the rows.
  const BitmapRecipe too_narrow = [] {
    BitmapRecipe r;
    r.width = 79;
    return r;
  }();
  const struct {
    const char* what;
    std::function<void(AlbumFolder&)> set_up;
    // Pictures counted from 0.bmp up to the first that is missing or does not open. A refused
    // picture still counts: the row with two refused ones out of three expects 3.
    int picture_count;
    // Matched by index, so their order is part of what is tested: a missing picture, for one,
    // comes before the clips left out because of it.
    std::vector<Expected> findings;
  } cases[] = {
      {"a whole album, clips up to the track's length",
       [](AlbumFolder& a) {
         a.AddPictures(4);
         a.AddClip(0, EncodeWave(SineTone(440, 1)));
         a.AddClip(2, EncodeClipWave(std::vector<uint8_t>(kClipSamples, 9)));
         // Exactly 4 seconds, which loses only its header's worth.
         a.AddClip(3, EncodeClipWave(std::vector<uint8_t>(kTrackSamples, 9)));
       },
       4,
       {}},
      {"a gap",
       [](AlbumFolder& a) {
         a.AddPictures(20);
         // Pictures 0 to 4 remain ahead of the gap, so 5 count; 6 to 19 are sound files but are
         // listed as left out.
         fs::remove(a.files() / "5.bmp");
       },
       5,
       {{FindingKind::kPictureMissing, "Files/5.bmp", Range(6, 19)}}},
      {"no first picture",
       [](AlbumFolder& a) {
         a.AddPicture(1);
         a.AddPicture(3);
       },
       0,
       {{FindingKind::kPictureMissing, "Files/0.bmp", {1, 3}}}},
      {"pictures past the last one an album has",
       [](AlbumFolder& a) {
         a.AddPictures(kMaxPictures);
         // The album is already full with 0 to kMaxPictures - 1, so this is the first number past
         // the end. The unused numbers between it and 120 are not reported as a gap.
         a.AddPicture(kMaxPictures);
         a.AddPicture(120);
       },
       kMaxPictures,
       {{FindingKind::kPicturesPastLast, "Files", {kMaxPictures, 120}}}},
      {"a gap and a picture past the last",
       [](AlbumFolder& a) {
         // Each number left out is listed once: 3 belongs to the gap at 2, while 99 goes with the
         // pictures past the last.
         for (int k : {0, 1, 3, 99}) a.AddPicture(k);
       },
       2,
       {{FindingKind::kPictureMissing, "Files/2.bmp", {3}},
        {FindingKind::kPicturesPastLast, "Files", {99}}}},
      {"pictures the loader refuses",
       [&](AlbumFolder& a) {
         a.AddPictures(3);
         a.AddPicture(1, too_narrow);
         std::vector<uint8_t> cut = EncodeBitmap(BitmapRecipe());
         // Half the file keeps the header whole, so the refusal is about the missing pixels and
         // not about the format.
         cut.resize(cut.size() / 2);
         WriteBytes(a.files() / "2.bmp", cut);
       },
       3,
       {{FindingKind::kPictureRefused,
         "Files/1.bmp",
         {},
         "not an uncompressed 24-bit 80 x 80 bitmap"},
        {FindingKind::kPictureRefused,
         "Files/2.bmp",
         {},
         "ends before its last pixel"}}},
      {"a folder named like a picture",
       [](AlbumFolder& a) {
         a.AddPictures(3);
         fs::remove(a.files() / "1.bmp");
         fs::create_directory(a.files() / "1.bmp");
       },
       1,
       {{FindingKind::kPictureUnreadable,
         "Files/1.bmp",
         {2},
         "Is a directory"}}},
      {"a FIFO named like a picture",
       [](AlbumFolder& a) {
         a.AddPictures(4);
         MakeFifo(a.files() / "2.bmp");
       },
       2,
       {{FindingKind::kPictureUnreadable,
         "Files/2.bmp",
         {3},
         "Not a regular file"}}},
      {"the last picture a link to nothing",
       [](AlbumFolder& a) {
         a.AddPictures(2);
         // The name exists although its target does not. It must be reported as unreadable, or the
         // album would seem to end normally after 1.bmp.
         fs::create_symlink("gone.bmp", a.files() / "2.bmp");
       },
       2,
       {{FindingKind::kPictureUnreadable,
         "Files/2.bmp",
         {},
         "No such file or directory"}}},
      {"clips that play as noise, run long or do not open",
       [](AlbumFolder& a) {
         a.AddPictures(6);
         WriteWave(a.files() / "0.wav", {WaveSamples::kSigned16}, 48'000, 2, 1,
                   Sine(440, 0.5));
         a.AddClip(1, TextFile("not a sound"));
         // At one byte a sample, 5 seconds take 5 * 44,100 = 220,500 bytes, and the 44-byte header
         // makes the 220,544 expected as clip_bytes.
         a.AddClip(2, EncodeWave(SineTone(440, 5)));
         MakeFifo(a.files() / "3.wav");
         // Longer than a track too, but without a wave header: it is reported once, as not
         // playable, and not also as cut.
         a.AddClip(4, std::vector<uint8_t>(kTrackSamples + 1, kSilence));
         // One sample past 4 seconds.
         a.AddClip(5,
                   EncodeClipWave(std::vector<uint8_t>(kTrackSamples + 1, 9)));
       },
       6,
       {{FindingKind::kClipNotPlayable, "Files/0.wav"},
        {FindingKind::kClipNotPlayable, "Files/1.wav"},
        {FindingKind::kClipCut, "Files/2.wav", {}, "", 44 + 5 * 44'100},
        {FindingKind::kClipUnreadable, "Files/3.wav", {}, "Not a regular file"},
        {FindingKind::kClipNotPlayable, "Files/4.wav"},
        {FindingKind::kClipCut, "Files/5.wav", {}, "", 44 + 176'401}}},
      {"clips without their pictures",
       [](AlbumFolder& a) {
         for (int k : {0, 1, 3}) a.AddPicture(k);
         // Only clip 1 has a picture that counts. Picture 3 is there but lies after the gap at 2,
         // so clip 3 is left out along with 2, 4 and 150.
         for (int k : {1, 2, 3, 4, 150})
           a.AddClip(k, EncodeWave(SineTone(440, 1)));
       },
       2,
       {{FindingKind::kPictureMissing, "Files/2.bmp", {3}},
        {FindingKind::kClipsLeftOut, "Files", {2, 3, 4, 150}}}},
      {"names in another case",
       [](AlbumFolder& a) {
         a.AddPictures(3);
         fs::rename(a.files() / "1.bmp", a.files() / "1.BMP");
         a.AddClip(0, EncodeWave(SineTone(440, 1)));
         fs::rename(a.files() / "0.wav", a.files() / "0.Wav");
         a.AddPicture(0);
         // Reported even though 0.bmp is there as well. The name findings come in byte order:
         // 0.Wav before 0.bMp, as capitals sort first, then 01.BMP and 1.BMP.
         WriteBytes(a.files() / "0.bMp", EncodeBitmap(BitmapRecipe()));
         // Wrong in both zeros and case, yet it gives one finding, for the zeros.
         WriteBytes(a.files() / "01.BMP", EncodeBitmap(BitmapRecipe()));
       },
       1,
       {{FindingKind::kPictureMissing, "Files/1.bmp", {2}},
        {FindingKind::kNameCase, "Files/0.Wav"},
        {FindingKind::kNameCase, "Files/0.bMp"},
        {FindingKind::kNameZeros, "Files/01.BMP"},
        {FindingKind::kNameCase, "Files/1.BMP"}}},
      {"a picture with leading zeros alone",
       [](AlbumFolder& a) {
         // Such a name is no picture to the check, so the finding is that there are none, not that
         // 0.bmp is missing ahead of picture 7.
         WriteBytes(a.files() / "007.bmp", EncodeBitmap(BitmapRecipe()));
       },
       0,
       {{FindingKind::kNoPictures, "Files/0.bmp"},
        {FindingKind::kNameZeros, "Files/007.bmp"}}},
      {"an empty Files folder",
       [](AlbumFolder&) {},
       0,
       {{FindingKind::kNoPictures, "Files/0.bmp"}}},
      {"clips alone",
       [](AlbumFolder& a) { a.AddClip(0, EncodeWave(SineTone(440, 1))); },
       0,
       {{FindingKind::kNoPictures, "Files/0.bmp"},
        {FindingKind::kClipsLeftOut, "Files", {0}}}},
      {"no Files folder",
       [](AlbumFolder& a) { fs::remove_all(a.files()); },
       0,
       {{FindingKind::kNoFilesFolder,
         "Files",
         {},
         "No such file or directory"}}},
      {"a file named Files",
       [](AlbumFolder& a) {
         fs::remove_all(a.files());
         WriteBytes(a.files(), {});
       },
       0,
       {{FindingKind::kNoFilesFolder, "Files", {}, "Not a directory"}}},
      {"no CD folder",
       [](AlbumFolder& a) {
         a.AddPictures(1);
         fs::remove_all(a.cd());
       },
       1,
       {{FindingKind::kNoCdFolder, "CD", {}, "No such file or directory"}}},
      {"a file named CD",
       [](AlbumFolder& a) {
         a.AddPictures(1);
         fs::remove_all(a.cd());
         WriteBytes(a.cd(), {});
       },
       1,
       {{FindingKind::kNoCdFolder, "CD", {}, "Not a directory"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AlbumFolder album;
    c.set_up(album);
    const FilesCheck check =
        CheckFiles(ModuleEnv().env(), Album(album.folder()));
    EXPECT_EQ(check.picture_count, c.picture_count);
    // Stops the test on a mismatch, since the loop below indexes both lists by the same count.
    ASSERT_EQ(check.findings.size(), c.findings.size());
    for (size_t i = 0; i < c.findings.size(); ++i) {
      const Finding& found = check.findings[i];
      const Expected& expected = c.findings[i];
      SCOPED_TRACE(expected.file);
      EXPECT_EQ(
          std::make_tuple(found.kind(), found.file(), found.numbers()),
          std::make_tuple(expected.kind, expected.file, expected.numbers));
      if (!expected.reason.empty()) {
        EXPECT_EQ(found.reason(), expected.reason);
      }
      if (expected.clip_bytes) {
        EXPECT_EQ(found.clip_bytes(), expected.clip_bytes);
      }
    }
  }
}

TEST(FilesCheckTest, SaysWhatAClipIsAndWhatMakeLooksFor) {
  AlbumFolder album;
  album.AddPictures(2);
  WriteWave(album.files() / "0.wav", {WaveSamples::kSigned16}, 48'000, 2, 1,
            Sine(440, 0.5));
  // The sound itself is playable and only the name is off, so this clip gives a single finding,
  // about its name.
  WriteBytes(album.files() / "1.WAV", EncodeWave(SineTone(440, 1)));
  const FilesCheck check = CheckFiles(ModuleEnv().env(), Album(album.folder()));
  ASSERT_EQ(check.findings.size(), 2u);
  const Finding& noise = check.findings[0];
  EXPECT_EQ(noise.index(), 0);
  EXPECT_EQ(noise.severity(), Severity::kWarning);
  EXPECT_TRUE(noise.sound().is_wave);
  EXPECT_EQ(noise.sound().bits, 16);
  EXPECT_EQ(noise.sound().channels, 2);
  EXPECT_EQ(noise.sound().sample_rate, 48'000);
  const Finding& name = check.findings[1];
  EXPECT_EQ(name.kind(), FindingKind::kNameCase);
  EXPECT_EQ(name.index(), 1);
  EXPECT_EQ(name.looked_for(), "1.wav");
}

// make refuses an album on these: each leaves a file of Files off the
// disc, or the disc without a picture.
TEST(FilesCheckTest, WhatMakesMakeFailOrLoseAFileIsAnError) {
  const struct {
    const char* what;
    std::function<void(AlbumFolder&)> set_up;
  } cases[] = {
      {"a refused picture, a FIFO for a clip and for a picture",
       [](AlbumFolder& a) {
         a.AddPictures(3);
         a.AddPicture(0, [] {
           BitmapRecipe r;
           r.bits_per_pixel = 32;
           return r;
         }());
         // The clip's number is below 2, where the album ends, so it has its picture and its
         // finding is about the clip itself, not about a clip left out.
         MakeFifo(a.files() / "1.wav");
         MakeFifo(a.files() / "2.bmp");
         a.AddPicture(3);
       }},
      {"a gap",
       [](AlbumFolder& a) {
         for (int k : {0, 2}) a.AddPicture(k);
       }},
      {"no 0.bmp", [](AlbumFolder& a) { a.AddPicture(1); }},
      {"no picture at all", [](AlbumFolder&) {}},
      {"a picture past the last",
       [](AlbumFolder& a) {
         a.AddPictures(kMaxPictures);
         a.AddPicture(kMaxPictures);
       }},
      {"no CD folder",
       [](AlbumFolder& a) {
         a.AddPictures(1);
         fs::remove_all(a.cd());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AlbumFolder album;
    c.set_up(album);
    const FilesCheck check =
        CheckFiles(ModuleEnv().env(), Album(album.folder()));
    // Without this a row with no findings would pass, as the loop below would have nothing to
    // compare.
    ASSERT_FALSE(check.findings.empty());
    for (const Finding& finding : check.findings) {
      EXPECT_EQ(finding.severity(), Severity::kError) << finding.file();
    }
  }
}

}  // namespace
}  // namespace rovivar
