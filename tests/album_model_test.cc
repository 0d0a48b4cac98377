// The album window's changes on an album's own bitmaps and clips, on
// both platforms: fifty undo steps and more, a failed write, names kept
// and renumbered, another program's lock and change, and a cell's sound
// as the disc plays it.
#include "album_window/album_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "album_model_fixture.h"
#include "env/default_env.h"
#include "files/album_files.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// The platform's own services; these tests ask none of its codecs.
class AlbumModelTest : public testing::Test {
 protected:
  const Env& env() const { return services_.env(); }

  DefaultEnv services_;
  Recorder events_;
};

TEST_F(AlbumModelTest, UndoGoesBackFiftyStepsAndMore) {
  AlbumFolder album;
  AddGreys(album, 4);
  AlbumModel model(env(), Album(album.folder()), events_);
  model.Reload();
  constexpr int kSteps = 60;
  std::vector<Contents> before;
  for (int step = 0; step < kSteps; ++step) {
    before.push_back(ContentsOf(album.files()));
    ASSERT_EQ(model.Move({size_t(step % 3)}, 4).end, CommandEnd::kDone);
  }
  for (int step = kSteps - 1; step >= 0; --step) {
    ASSERT_EQ(model.Undo().end, CommandEnd::kDone) << step;
    EXPECT_EQ(ContentsOf(album.files()), before[step]) << step;
  }
  EXPECT_FALSE(model.Snapshot().can_undo);
  EXPECT_TRUE(model.Snapshot().can_redo);
}

// A write that fails, for each kind of change: Files, the cells and the
// undo steps stay as they were.
TEST_F(AlbumModelTest, AFailedWriteLeavesFilesAndTheModelAsTheyWere) {
  ExpectFailedWriteChangesNothing(env(), events_, "move",
                                  [](AlbumModel& m) { return m.Move({0}, 2); });
  ExpectFailedWriteChangesNothing(env(), events_, "remove",
                                  [](AlbumModel& m) { return m.Remove({0}); });
  ExpectFailedWriteChangesNothing(env(), events_, "undo",
                                  [](AlbumModel& m) { return m.Undo(); });
}

TEST_F(AlbumModelTest, ChangesRenumberFromZeroAndKeepWhatIsNotTheirs) {
  AlbumFolder album;
  album.AddPicture(0, Grey(1));
  album.AddPicture(1, Grey(2));
  album.AddPicture(3, Grey(3));
  album.AddClip(1, EncodeWave({1, 2, 3, 4}));
  WriteBytes(album.files() / "007.bmp", {7, 7, 7});
  WriteBytes(album.files() / "notes.txt", {'n'});
  const Contents before = ContentsOf(album.files());
  AlbumModel model(env(), Album(album.folder()), events_);
  model.Reload();
  const AlbumSnapshot opened = model.Snapshot();
  ASSERT_EQ(opened.cells.size(), 3u);
  EXPECT_EQ(opened.cells[2].file_name, "3.bmp");
  EXPECT_TRUE(opened.cells[1].on_disc && opened.cells[1].has_clip);
  EXPECT_FALSE(opened.cells[2].on_disc);
  EXPECT_TRUE(Has(opened.album_findings, FindingKind::kNameZeros));
  EXPECT_TRUE(Has(opened.album_findings, FindingKind::kPictureMissing));

  ASSERT_EQ(model.Move({2}, 0).end, CommandEnd::kDone);
  const Contents after = ContentsOf(album.files());
  EXPECT_EQ(after, (Contents{{"0.bmp", before.at("3.bmp")},
                             {"1.bmp", before.at("0.bmp")},
                             {"2.bmp", before.at("1.bmp")},
                             {"2.wav", before.at("1.wav")},
                             {"007.bmp", before.at("007.bmp")},
                             {"notes.txt", before.at("notes.txt")}}));
  const AlbumSnapshot moved = model.Snapshot();
  for (const AlbumCell& cell : moved.cells) EXPECT_TRUE(cell.on_disc);
  EXPECT_FALSE(Has(moved.album_findings, FindingKind::kPictureMissing));
  EXPECT_TRUE(Has(moved.album_findings, FindingKind::kNameZeros));
}

TEST_F(AlbumModelTest, AnotherProgramsChangeOrLockWinsOverTheWindows) {
  AlbumFolder album;
  AddGreys(album, 2);
  AlbumModel model(env(), Album(album.folder()), events_);
  model.Reload();
  ASSERT_EQ(model.Move({1}, 0).end, CommandEnd::kDone);
  {
    const AlbumLockAttempt held =
        LockAlbum(PlatformFileSystem(), Album(album.folder()),
                  AlbumAccess::kChange, {"rovivar-cli", "make"});
    ASSERT_TRUE(held.lock);
    const Contents before = ContentsOf(album.files());
    const CommandOutcome outcome = model.Move({1}, 0);
    EXPECT_EQ(outcome.end, CommandEnd::kHeld);
    EXPECT_EQ(outcome.holder.owner.command, "make");
    EXPECT_EQ(ContentsOf(album.files()), before);
  }
  // prepare writes three pictures meanwhile: they stay, and the steps
  // that would undo to before them go.
  ReplaceAlbumFiles(PlatformFileSystem(), Album(album.folder()),
                    {{ReadBytes(album.files() / "0.bmp"), std::nullopt},
                     {ReadBytes(album.files() / "0.bmp"), std::nullopt},
                     {ReadBytes(album.files() / "1.bmp"), std::nullopt}});
  const Contents outside = ContentsOf(album.files());
  EXPECT_EQ(model.Undo().end, CommandEnd::kChangedOutside);
  EXPECT_EQ(ContentsOf(album.files()), outside);
  EXPECT_EQ(model.Snapshot().cells.size(), 3u);
  EXPECT_FALSE(model.Snapshot().can_undo);
}

// The track takes a clip's bytes from its first, header and all, up to 4
// seconds of them, and silence after a short one.
TEST_F(AlbumModelTest, ACellsSoundIsWhatTheDiscPlays) {
  AlbumFolder album;
  AddGreys(album, 3);
  const std::vector<uint8_t> short_clip = EncodeWave({1, 2, 3, 250});
  const std::vector<uint8_t> long_clip =
      EncodeWave(std::vector<uint8_t>(kTrackSamples, 7));
  album.AddClip(1, short_clip);
  album.AddClip(2, long_clip);
  AlbumModel model(env(), Album(album.folder()), events_);
  model.Reload();
  struct Case {
    size_t cell;
    std::vector<uint8_t> clip;  // what the track plays before its silence
  };
  const std::vector<Case> cases = {
      {0, {}},
      {1, short_clip},
      {2, std::vector<uint8_t>(long_clip.begin(),
                               long_clip.begin() + kTrackSamples)},
      {7, {}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> expected = c.clip;
    expected.resize(kTrackSamples, kSilence);
    EXPECT_EQ(model.DiscSound(c.cell), expected) << c.cell;
  }
  const AlbumSnapshot snapshot = model.Snapshot();
  EXPECT_FALSE(snapshot.cells[0].has_clip);
  EXPECT_DOUBLE_EQ(snapshot.cells[1].clip_seconds,
                   double(short_clip.size()) / kClipRate);
  EXPECT_DOUBLE_EQ(snapshot.cells[2].clip_seconds, 4.0);
  EXPECT_EQ(snapshot.with_sound, 2u);
}

}  // namespace
}  // namespace rovivar
