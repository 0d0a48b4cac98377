// What check finds in images that make wrote here and the tests then
// damaged, made stale, or rewrote as a Windows make would.
#include "check/image_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <tuple>

#include "album/track_file.h"
#include "album_fixture.h"
#include "check/files_check.h"
#include "module_env.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// Pictures are numbered from 0, so the tracks are 0.bin to 2.bin and the filler after them is
// 3.bin. The file names in the cases below depend on this count.
constexpr int kPictures = 3;

// Rewrites every occurrence of `from` in the file. The search resumes after the inserted text, so
// a `to` that contains `from` is not matched again. `from` must not be empty: an empty string is
// found at every position and the loop would not end.
void Replace(const fs::path& path, const std::string& from,
             const std::string& to) {
  std::string text = ReadText(path);
  for (size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Overwrites one byte in place. Opening for both reading and writing keeps the rest of the file
// and needs the file to exist, where writing alone would empty it first. An offset below the
// file's size leaves that size as it was.
void PutByte(const fs::path& path, uint64_t offset, uint8_t value) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(std::streamoff(offset));
  file.put(char(value));
  ASSERT_TRUE(file.good()) << path;
}

// One finding a case must give. `track` is set only where the kind of damage inside the track
// matters too; left empty, the kind and the file are all that is compared.
struct Expected {
  FindingKind kind;
  std::string file;
  std::optional<TrackFindingKind> track = std::nullopt;
};

// Each case makes a sound image, changes one thing after the make, and compares everything check
// finds with the list. A finding too many fails the case just as a missing one does.
TEST(ImageCheckTest, FindsDamageStaleTracksAndForeignCueSheets) {
  const BitmapRecipe other_picture = [] {
    BitmapRecipe r;
    // Columns run from 0 to 79, so the largest value is 79 * 3 = 237 and the cast to a byte does
    // not wrap.
    r.green = [](int x, int) { return uint8_t(x * 3); };
    return r;
  }();
  const struct {
    const char* what;
    std::function<void(AlbumFolder&)> after_make;
    std::vector<Expected> findings;
  } cases[] = {
      {"the image make wrote", [](AlbumFolder&) {}, {}},
      {"a flipped marker byte",
       [](AlbumFolder& a) {
         // Six whole frames are skipped, so this is the second byte of the seventh frame.
         PutByte(a.cd() / "1.bin", kFrameBytes * 6 + 1, 0x00);
       },
       {{FindingKind::kTrackDamaged, "CD/1.bin", TrackFindingKind::kMarkers}}},
      {"a truncated track",
       [](AlbumFolder& a) { fs::resize_file(a.cd() / "2.bin", 500'000); },
       {{FindingKind::kTrackDamaged, "CD/2.bin", TrackFindingKind::kSize}}},
      {"a nonzero byte in a track's zero tail",
       [](AlbumFolder& a) { PutByte(a.cd() / "0.bin", kTrackBytes - 1, 1); },
       {{FindingKind::kTrackDamaged, "CD/0.bin", TrackFindingKind::kZeroTail}}},
      {"a track of zeros",
       [](AlbumFolder& a) {
         // The file keeps its right length, so what is wrong is that it holds no frames at all,
         // which is a kind of its own and not damage.
         WriteBytes(a.cd() / "1.bin", std::vector<uint8_t>(kTrackBytes, 0));
       },
       {{FindingKind::kTrackNoFrames, "CD/1.bin"}}},
      {"a missing track file",
       [](AlbumFolder& a) { fs::remove(a.cd() / "1.bin"); },
       {{FindingKind::kTrackFileMissing, "CD/1.bin"}}},
      {"a folder for a track file",
       [](AlbumFolder& a) {
         // The file has to go first, as a folder cannot be created under a name that a file holds.
         // A name that is taken but is no file must be told apart from a missing one.
         fs::remove(a.cd() / "1.bin");
         fs::create_directory(a.cd() / "1.bin");
       },
       {{FindingKind::kTrackFileUnusable, "CD/1.bin"}}},
      {"a filler of the wrong size",
       [](AlbumFolder& a) {
         // This is the filler length of an image of two pictures; three pictures take
         // FillerSize(2). A resize adds only zeros, so the size is the one thing wrong.
         fs::resize_file(a.cd() / "3.bin", uint64_t(FillerSize(1)));
       },
       {{FindingKind::kFillerSize, "CD/3.bin"}}},
      {"a nonzero byte in the filler",
       [](AlbumFolder& a) { PutByte(a.cd() / "3.bin", 200'000'000, 7); },
       {{FindingKind::kFillerNotZero, "CD/3.bin"}}},
      {"a cue sheet naming a file that is not there",
       [](AlbumFolder& a) { Replace(a.cd() / "VEDA.cue", "1.bin", "7.bin"); },
       {{FindingKind::kStaleCueSheet, "CD/VEDA.cue"},
        {FindingKind::kTrackFileMissing, "CD/7.bin"},
        {FindingKind::kTracksUnnamed, "CD"}}},
      {"a cue sheet that is not one",
       [](AlbumFolder& a) {
         // Only the sheet is reported here: with no readable sheet, the track files beside it are
         // not also called unnamed.
         WriteBytes(a.cd() / "VEDA.cue", EncodeBitmap(BitmapRecipe()));
       },
       {{FindingKind::kCueSheetUnusable, "CD/VEDA.cue"}}},
      {"an empty cue sheet",
       [](AlbumFolder& a) { WriteBytes(a.cd() / "VEDA.cue", {}); },
       {{FindingKind::kCueSheetUnusable, "CD/VEDA.cue"}}},
      {"a picture changed since",
       [&](AlbumFolder& a) { a.AddPicture(1, other_picture); },
       {{FindingKind::kStaleTrack, "CD/1.bin"}}},
      {"clips changed since, the first one stale named",
       [](AlbumFolder& a) {
         // Tracks 0 and 2 both go stale, as both pictures gain a clip that the image was made
         // without, yet one finding for the lowest track is expected.
         a.AddClip(0, EncodeWave(SineTone(440, 1)));
         a.AddClip(2, EncodeWave(SineTone(440, 1)));
       },
       {{FindingKind::kStaleTrack, "CD/0.bin"}}},
      {"a picture added since",
       [](AlbumFolder& a) { a.AddPicture(kPictures); },
       {{FindingKind::kStaleCueSheet, "CD/VEDA.cue"}}},
      {"a cue sheet made on Windows",
       [](AlbumFolder& a) { Replace(a.cd() / "VEDA.cue", ".bin", ".BIN"); },
       {{FindingKind::kCueSheetByCase, "CD/VEDA.cue"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AlbumFolder album;
    album.AddPictures(kPictures);
    album.AddClip(1, EncodeWave(SineTone(330, 2)));
    ASSERT_TRUE(album.Run().finished);
    c.after_make(album);
    // The picture count comes from the album as it is after the change, so the case that adds a
    // picture compares a sheet of three picture tracks with a make of four.
    const ImageCheck check = CheckImage(
        ModuleEnv().env(), Album(album.folder()),
        CheckFiles(ModuleEnv().env(), Album(album.folder())).picture_count);
    EXPECT_TRUE(check.found);
    // A damaged track may give the decoder's findings of several kinds:
    // each file and kind named once here, the track's kind among them.
    std::set<std::tuple<FindingKind, std::string>> found, expected;
    for (const Finding& f : check.findings) found.emplace(f.kind(), f.file());
    for (const Expected& e : c.findings) {
      expected.emplace(e.kind, e.file);
      if (!e.track) continue;
      // Looks for the track's kind among all findings for the file, since the sets below hold only
      // the finding's kind and file and would not show a wrong kind of damage.
      EXPECT_TRUE(std::any_of(check.findings.begin(), check.findings.end(),
                              [&](const Finding& f) {
                                return f.file() == e.file &&
                                       f.track().kind == *e.track;
                              }))
          << e.file;
    }
    EXPECT_EQ(found, expected);
  }
}

// Several faults at once, to pin both the order of the findings and the numbers they carry: first
// the sheet, then the tracks, then the filler. With two pictures the filler is 2.bin.
TEST(ImageCheckTest, SaysWhatIsWrongInNumbers) {
  AlbumFolder album;
  album.AddPictures(2);
  ASSERT_TRUE(album.Run().finished);
  fs::resize_file(album.cd() / "2.bin", 1'000);
  PutByte(album.cd() / "2.bin", 999, 1);
  PutByte(album.cd() / "0.bin", 5, 0);
  Replace(album.cd() / "VEDA.cue", "0.bin", "0.BIN");
  // The count of 3 is passed although the album holds two pictures, which makes the sheet stale: 2
  // tracks in it against 3 from a make.
  const ImageCheck check =
      CheckImage(ModuleEnv().env(), Album(album.folder()), 3);
  EXPECT_EQ(check.picture_tracks, 2);
  // A lower bound, as the damaged track may give more than one finding. That is why the filler's
  // two are reached from the end of the list below.
  ASSERT_GE(check.findings.size(), 5u);
  const Finding& by_case = check.findings[0];
  EXPECT_EQ(by_case.kind(), FindingKind::kCueSheetByCase);
  EXPECT_EQ(by_case.numbers(), std::vector<int>{0});
  const Finding& stale = check.findings[1];
  EXPECT_EQ(stale.kind(), FindingKind::kStaleCueSheet);
  EXPECT_EQ(std::make_tuple(stale.sheet_tracks(), stale.make_tracks()),
            std::make_tuple(2, 3));
  const Finding& markers = check.findings[2];
  EXPECT_EQ(markers.kind(), FindingKind::kTrackDamaged);
  EXPECT_EQ(markers.index(), 0);
  EXPECT_EQ(markers.track().kind, TrackFindingKind::kMarkers);
  // Frames are counted from 1 here, while the offset counts bytes from 0.
  EXPECT_EQ(markers.track().frame, 1);
  EXPECT_EQ(markers.track().offset, 5);
  const Finding& size = check.findings[check.findings.size() - 2];
  EXPECT_EQ(size.kind(), FindingKind::kFillerSize);
  EXPECT_EQ(std::make_tuple(size.filler_bytes(), size.expected_bytes()),
            std::make_tuple(uint64_t{1'000}, uint64_t(FillerSize(1))));
  const Finding& nonzero = check.findings.back();
  EXPECT_EQ(nonzero.kind(), FindingKind::kFillerNotZero);
  EXPECT_EQ(nonzero.offset(), 999u);
}

// Track files the image does not take: hundreds of MB that a make of more
// pictures left, or a CD whose cue sheet went.
TEST(ImageCheckTest, TellsOfTrackFilesNoCueSheetNames) {
  AlbumFolder album;
  album.AddPictures(5);
  ASSERT_TRUE(album.Run().finished);
  // Two pictures stay, so the second make writes tracks 0 and 1 and a filler as 2.bin. The old
  // tracks 3.bin and 4.bin and the old filler 5.bin are left with no sheet naming them.
  for (int k : {2, 3, 4})
    fs::remove(album.files() / (std::to_string(k) + ".bmp"));
  ASSERT_TRUE(album.Run().finished);
  WriteBytes(album.cd() / "notes.txt", {1, 2});
  WriteBytes(album.cd() / "07.bin", {1, 2});  // not a name make writes
  // A folder is no track file even under a name make would write, so 9 must be absent from the
  // numbers below.
  fs::create_directory(album.cd() / "9.bin");
  const uint64_t left_over = fs::file_size(album.cd() / "3.bin") +
                             fs::file_size(album.cd() / "4.bin") +
                             fs::file_size(album.cd() / "5.bin");

  const ImageCheck check =
      CheckImage(ModuleEnv().env(), Album(album.folder()), 2);
  EXPECT_TRUE(check.found);
  ASSERT_EQ(check.findings.size(), 1u);
  const Finding& unnamed = check.findings[0];
  EXPECT_EQ(std::make_tuple(unnamed.kind(), unnamed.file(), unnamed.numbers()),
            std::make_tuple(FindingKind::kTracksUnnamed, std::string("CD"),
                            std::vector<int>{3, 4, 5}));
  EXPECT_EQ(unnamed.total_bytes(), left_over);
  EXPECT_EQ(unnamed.severity(), Severity::kWarning);

  // Without the sheet nothing tells which files belong to the image, so all six are listed, the
  // current tracks and filler included.
  fs::remove(album.cd() / "VEDA.cue");
  const ImageCheck no_sheet =
      CheckImage(ModuleEnv().env(), Album(album.folder()), 2);
  EXPECT_FALSE(no_sheet.found);
  ASSERT_EQ(no_sheet.findings.size(), 1u);
  const Finding& lone = no_sheet.findings[0];
  EXPECT_EQ(std::make_tuple(lone.kind(), lone.numbers()),
            std::make_tuple(FindingKind::kTracksWithoutSheet,
                            std::vector<int>{0, 1, 2, 3, 4, 5}));
  // The three leftovers, plus the two picture tracks and the filler of the two-picture image.
  EXPECT_EQ(lone.total_bytes(),
            left_over + 2 * kTrackBytes + uint64_t(FillerSize(1)));
}

// No make is run here. An album without an image is no fault, so check reports that none was found
// and adds no finding.
TEST(ImageCheckTest, ACdFolderWithoutACueSheetHoldsNoImage) {
  AlbumFolder album;
  album.AddPictures(1);
  const ImageCheck check =
      CheckImage(ModuleEnv().env(), Album(album.folder()), 1);
  EXPECT_FALSE(check.found);
  EXPECT_TRUE(check.findings.empty());
}

// Sheets with no track to count: the filler, the last track, is not
// there to check, and the sheet is named as no cue sheet.
TEST(ImageCheckTest, SheetsWithoutTracksAreNoCueSheets) {
  // Text of nothing but white space counts as empty, while a sheet with other text but no track
  // gets the plain reason.
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "not a cue sheet (empty)"},
      {" \r\n", "not a cue sheet (empty)"},
      {"REM nothing here\n", "not a cue sheet"},
      {"FILE \"0.bin\" BINARY\n", "not a cue sheet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    AlbumFolder album;
    album.AddPictures(1);
    ASSERT_TRUE(album.Run().finished);
    const std::string text = c.text;
    WriteBytes(album.cd() / "VEDA.cue",
               std::vector<uint8_t>(text.begin(), text.end()));
    const ImageCheck check =
        CheckImage(ModuleEnv().env(), Album(album.folder()), 1);
    EXPECT_TRUE(check.found);
    // -1 marks that there is no track count, which keeps it apart from a count of 0.
    EXPECT_EQ(check.picture_tracks, -1);
    ASSERT_EQ(check.findings.size(), 1u);
    EXPECT_EQ(check.findings[0].kind(), FindingKind::kCueSheetUnusable);
    EXPECT_EQ(check.findings[0].reason(), c.reason);
  }
}

}  // namespace
}  // namespace rovivar
