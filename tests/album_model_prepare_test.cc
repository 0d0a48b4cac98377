// The album window's model with prepare's photos and sounds, the album
// run and check's image: Files after each change compared with what
// rovivar-cli prepare writes for the same photos in that order, undo and
// redo across every kind of change, what cannot be used, pictures past the
// disc's last, a cancelled add, the image's state and its old tracks.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "album_model_fixture.h"
#include "album_window/album_model.h"
#include "example_photos.h"
#include "module_env.h"
#include "process.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// Photos 0 to 4, "IMG k.jpg", the sounds of 1 and 3 beside them; and
// photo 5, photo 0's bytes beside sound 3's: what a sound dropped on
// photo 0's cell makes of it.
class AlbumModelPrepareTest : public testing::Test {
 protected:
  AlbumModelPrepareTest() {
    fs::create_directories(photos_);
    for (int k = 0; k < 5; ++k) WriteExamplePhoto(k, Photo(k), 64, 48);
    WriteExampleSound(1, photos_ / "IMG 1.wav", 1);
    WriteExampleSound(3, photos_ / "IMG 3.wav", 1);
    // A copy of the bytes, so that preparing photo 5 gives photo 0's picture with sound 3's clip.
    fs::copy_file(Photo(0), Photo(5));
    fs::copy_file(photos_ / "IMG 3.wav", photos_ / "IMG 5.wav");
  }

  std::string Photo(int k) const {
    return (photos_ / ("IMG " + std::to_string(k) + ".jpg")).string();
  }

  // Files as rovivar-cli prepare writes it for these photos in this order.
  const Contents& Prepared(const std::vector<int>& order) {
    // Each order is prepared once per test; later steps with the same order reuse the result.
    auto found = prepared_.find(order);
    if (found != prepared_.end()) return found->second;
    // The entry is added before the folder is named, so the first order gets "prepared 1" and each
    // new order a folder of its own. The reference stays good as the map grows, since std::map
    // does not move its elements.
    Contents& contents = prepared_[order];
    // With no photos there is nothing to run: the empty contents match an album whose Files is
    // empty or absent.
    if (order.empty()) return contents;
    const fs::path album =
        work_.path() / ("prepared " + std::to_string(prepared_.size()));
    std::vector<std::string> argv = {ROVIVAR_CLI, "prepare", "-o",
                                     album.string()};
    for (int k : order) argv.push_back(Photo(k));
    const ProcessResult prepare = RunProcess(argv);
    EXPECT_EQ(prepare.exit_code, 0) << prepare.err;
    contents = ContentsOf(album / "Files");
    return contents;
  }

  const Env& env() const { return modules_.env(); }

  // Must stay above photos_, whose initial value is built from it: members are initialised in the
  // order they are declared.
  TempFolder work_;
  const fs::path photos_ = work_.path() / "photos";
  ModuleEnv modules_;
  Recorder events_;
  std::map<std::vector<int>, Contents> prepared_;
};

// The steps run on one model and build on each other, so the undo steps reach back through every
// earlier change. Inserting a step shifts what all the later undos are expected to give.
TEST_F(AlbumModelPrepareTest, EveryChangeWritesWhatPrepareWritesForThatOrder) {
  AlbumFolder album;
  AlbumModel model(env(), Album(album.folder()), events_);
  model.Reload();
  // Add and SetClip finish on the worker, so their outcome comes from Wait; Move, Remove, Undo and
  // Redo return theirs directly. The wrappers hide this difference from the table.
  auto add = [&](std::vector<int> photos, size_t position) {
    // The photos and the position are captured by value, because the returned function is called
    // long after this one has ended.
    return [this, photos, position](AlbumModel& m) {
      std::vector<std::string> paths;
      for (int k : photos) paths.push_back(Photo(k));
      m.Add(paths, position, Fit::kCrop);
      return events_.Wait();
    };
  };
  auto move = [](std::vector<size_t> cells, size_t before) {
    return [=](AlbumModel& m) { return m.Move(cells, before); };
  };
  auto remove = [](std::vector<size_t> cells) {
    return [=](AlbumModel& m) { return m.Remove(cells); };
  };
  auto undo = [](AlbumModel& m) { return m.Undo(); };
  auto redo = [](AlbumModel& m) { return m.Redo(); };
  auto clip = [this](size_t cell) {
    return [this, cell](AlbumModel& m) {
      m.SetClip(cell, (photos_ / "IMG 3.wav").string());
      return events_.Wait();
    };
  };
  constexpr CommandEnd kDone = CommandEnd::kDone;
  constexpr CommandEnd kNothing = CommandEnd::kNothingToDo;
  struct Step {
    std::string what;
    std::function<CommandOutcome(AlbumModel&)> act;
    CommandEnd end;
    std::vector<int> photos;  // in Files after it, in track order
    std::vector<size_t> selection;
  };
  // Positions count the cells as they stand before the move: moving cell 0 before cell 3 turns {5,
  // 3, 4, 1, 2} into {3, 4, 5, 1, 2}, and the moved photo ends up selected in cell 2. Cells given
  // as {4, 3} keep their album order, and position 99 means the end. A move that changes nothing
  // adds no undo step, so the undo after the removal's takes back the move before it.
  const std::vector<Step> steps = {
      {"three added, taken in name order",
       add({2, 0, 1}, 0),
       kDone,
       {0, 1, 2},
       {0, 1, 2}},
      {"two added before cell 1",
       add({4, 3}, 1),
       kDone,
       {0, 3, 4, 1, 2},
       {1, 2}},
      {"a sound on cell 0", clip(0), kDone, {5, 3, 4, 1, 2}, {0}},
      {"one moved on", move({0}, 3), kDone, {3, 4, 5, 1, 2}, {2}},
      {"two moved to the front",
       move({4, 3}, 0),
       kDone,
       {1, 2, 3, 4, 5},
       {0, 1}},
      {"one moved to the end", move({0}, 99), kDone, {2, 3, 4, 5, 1}, {4}},
      {"a move that changes nothing",
       move({0}, 0),
       kNothing,
       {2, 3, 4, 5, 1},
       {}},
      {"two removed", remove({1, 3}), kDone, {2, 4, 1}, {}},
      {"the removal undone", undo, kDone, {2, 3, 4, 5, 1}, {}},
      {"the move undone", undo, kDone, {1, 2, 3, 4, 5}, {}},
      {"the move redone", redo, kDone, {2, 3, 4, 5, 1}, {}},
      {"one removed", remove({0}), kDone, {3, 4, 5, 1}, {}},
      {"a change leaves nothing to redo", redo, kNothing, {3, 4, 5, 1}, {}},
      {"undone", undo, kDone, {2, 3, 4, 5, 1}, {}},
      {"undone", undo, kDone, {1, 2, 3, 4, 5}, {}},
      {"undone", undo, kDone, {3, 4, 5, 1, 2}, {}},
      {"undone", undo, kDone, {5, 3, 4, 1, 2}, {}},
      {"the sound undone", undo, kDone, {0, 3, 4, 1, 2}, {}},
      {"an add undone", undo, kDone, {0, 1, 2}, {}},
      {"the first add undone", undo, kDone, {}, {}},
      {"nothing left to undo", undo, kNothing, {}, {}},
      {"the first add redone", redo, kDone, {0, 1, 2}, {}},
  };
  for (const Step& step : steps) {
    const CommandOutcome outcome = step.act(model);
    EXPECT_EQ(outcome.end, step.end) << step.what;
    // Compares the whole folder, names and bytes, so a file left over from a longer album fails as
    // much as a wrong picture does.
    EXPECT_EQ(ContentsOf(album.files()), Prepared(step.photos)) << step.what;
    EXPECT_EQ(outcome.selection, step.selection) << step.what;
    const AlbumSnapshot snapshot = model.Snapshot();
    // The loop below indexes the cells by photo, so a wrong count has to stop the test here.
    ASSERT_EQ(snapshot.cells.size(), step.photos.size()) << step.what;
    size_t with_sound = 0;
    for (size_t k = 0; k < step.photos.size(); ++k) {
      const AlbumCell& cell = snapshot.cells[k];
      const int photo = step.photos[k];
      // Photos 1 and 3 have sounds of their own; photo 5 stands for photo 0 with sound 3.
      const bool sound = photo == 1 || photo == 3 || photo == 5;
      with_sound += sound;
      // Files are numbered by position after every change, with no gaps after a removal.
      EXPECT_EQ(cell.file_name, std::to_string(k) + ".bmp") << step.what;
      EXPECT_EQ(cell.has_clip, sound) << step.what << " cell " << k;
      EXPECT_TRUE(cell.loads && cell.on_disc) << step.what << " cell " << k;
      EXPECT_TRUE(cell.findings.empty()) << step.what << " cell " << k;
    }
    EXPECT_EQ(snapshot.with_sound, with_sound) << step.what;
    EXPECT_EQ(snapshot.pictures, step.photos.size()) << step.what;
  }
  // The photo a cell was prepared from, named for its large view.
  EXPECT_EQ(model.Snapshot().cells[2].source, Photo(2));
}

TEST_F(AlbumModelPrepareTest, WhatCannotBeUsedIsListedAndTheRestAdded) {
  const fs::path odd = work_.path() / "odd";
  fs::create_directories(odd / "empty");
  // Text under a photo's name: it is turned down for its contents, not its ending.
  WriteBytes(odd / "notes.jpg", {'h', 'i', '\n'});
  // This sound has no photo beside it and holds nothing past its first four bytes.
  WriteBytes(odd / "lone.wav", {'R', 'I', 'F', 'F'});
  WriteExamplePhoto(9, odd / "IMG 9.jpg", 64, 48);
  // A broken sound beside a good photo: only the sound may be listed, and the photo must still be
  // added.
  WriteBytes(odd / "IMG 9.wav", {'n', 'o', 'i', 's', 'e'});
  AlbumFolder album;
  AlbumModel model(env(), Album(album.folder()), events_);
  model.Reload();
  // The photos are given out of order and from two folders.
  model.Add({(odd / "notes.jpg").string(), Photo(1), (odd / "empty").string(),
             (odd / "lone.wav").string(), (photos_ / "IMG 1.wav").string(),
             (odd / "IMG 9.jpg").string(), Photo(0)},
            0, Fit::kCrop);
  const CommandOutcome outcome = events_.Wait();
  ASSERT_EQ(outcome.end, CommandEnd::kDone);
  std::set<std::string> unusable;
  for (const FileError& error : outcome.unusable) {
    EXPECT_FALSE(error.reason().empty()) << error.path();
    unusable.insert(error.path());
  }
  // IMG 1.wav goes with IMG 1.jpg; IMG 9 goes without its sound.
  EXPECT_EQ(unusable,
            (std::set<std::string>{
                (odd / "notes.jpg").string(), (odd / "empty").string(),
                (odd / "lone.wav").string(), (odd / "IMG 9.wav").string()}));
  const Contents files = ContentsOf(album.files());
  // Photos 0 and 1 take the first two places and IMG 9 the third, so the order goes by file name:
  // by whole path, the one in "odd" would have come before those in "photos". The one file more
  // than prepare writes for two photos is IMG 9's picture, without a clip.
  const Contents& prepared = Prepared({0, 1});
  EXPECT_EQ(files.size(), prepared.size() + 1);
  for (const auto& [name, bytes] : prepared) {
    EXPECT_EQ(files.at(name), bytes) << name;
  }
  EXPECT_TRUE(files.count("2.bmp"));
  EXPECT_FALSE(files.count("2.wav"));
}

// One sound dropped on a cell becomes its clip; anything else dropped is
// added before the cell under the pointer.
TEST_F(AlbumModelPrepareTest, ADropOnACellGivesItASoundOrAddsBeforeIt) {
  const std::string sound = (photos_ / "IMG 3.wav").string();
  struct Case {
    std::string what;
    std::vector<std::string> paths;
    std::optional<size_t> on_cell;
    size_t before;
    CommandEnd end;
    std::vector<int> photos;  // in Files after it
  };
  // Every case starts from photos 0 and 2. Sound 3 on cell 0 turns photo 0 into what photo 5
  // gives, hence {5, 2}. Dropped together with photo 4, the same sound becomes the clip of neither
  // the cell under the pointer nor the new photo, so the result is the same as for the photo
  // alone.
  const std::vector<Case> cases = {
      {"a sound on cell 0", {sound}, 0, 0, CommandEnd::kDone, {5, 2}},
      {"a sound on no cell",
       {sound},
       std::nullopt,
       2,
       CommandEnd::kNothingToDo,
       {0, 2}},
      {"a photo on cell 1", {Photo(4)}, 1, 1, CommandEnd::kDone, {0, 4, 2}},
      {"a photo and a sound on cell 1",
       {Photo(4), sound},
       1,
       1,
       CommandEnd::kDone,
       {0, 4, 2}},
  };
  for (const Case& c : cases) {
    AlbumFolder album;
    AlbumModel model(env(), Album(album.folder()), events_);
    model.Reload();
    model.Add({Photo(0), Photo(2)}, 0, Fit::kCrop);
    ASSERT_EQ(events_.Wait().end, CommandEnd::kDone) << c.what;
    model.Drop(c.paths, c.on_cell, c.before, Fit::kCrop);
    // A drop that changes nothing must report its end as well, or this wait would never return.
    EXPECT_EQ(events_.Wait().end, c.end) << c.what;
    EXPECT_EQ(ContentsOf(album.files()), Prepared(c.photos)) << c.what;
  }
}

TEST_F(AlbumModelPrepareTest,
       PicturesPastTheDiscsLastAreShownAndMakeWaitsForThem) {
  AlbumFolder album;
  // Fills all places on the disc but one. The three photos added next go to the end, since 200
  // lies past it, and take cells 97, 98 and 99, of which only 97 still fits.
  album.AddPictures(kMaxPictures - 1);
  AlbumModel model(env(), Album(album.folder()), events_);
  model.Reload();
  model.Add({Photo(0), Photo(1), Photo(2)}, 200, Fit::kCrop);
  ASSERT_EQ(events_.Wait().end, CommandEnd::kDone);
  const AlbumSnapshot snapshot = model.Snapshot();
  ASSERT_EQ(snapshot.cells.size(), 100u);
  EXPECT_TRUE(snapshot.cells[97].on_disc);
  EXPECT_FALSE(snapshot.cells[98].on_disc);
  EXPECT_FALSE(snapshot.cells[99].on_disc);
  EXPECT_EQ(Numbers(snapshot.album_findings, FindingKind::kPicturesPastLast),
            (std::vector<int>{98, 99}));
  const Contents files = ContentsOf(album.files());
  const Contents& prepared = Prepared({0, 1, 2});
  // Pictures that do not fit are written and numbered like the others, with their clips.
  EXPECT_EQ(files.at("97.bmp"), prepared.at("0.bmp"));
  EXPECT_EQ(files.at("98.bmp"), prepared.at("1.bmp"));
  EXPECT_EQ(files.at("98.wav"), prepared.at("1.wav"));
  EXPECT_EQ(files.at("99.bmp"), prepared.at("2.bmp"));

  // Without leave to drop the pictures past the last, make refuses and writes nothing to CD.
  model.Make();
  const CommandOutcome refused = events_.Wait();
  EXPECT_EQ(refused.end, CommandEnd::kRefused);
  EXPECT_TRUE(Has(refused.findings, FindingKind::kPicturesPastLast));
  EXPECT_TRUE(fs::is_empty(album.cd()));

  // With true it goes ahead with the first kMaxPictures pictures.
  model.Make(true);
  const CommandOutcome made = events_.Wait();
  EXPECT_EQ(made.end, CommandEnd::kDone);
  EXPECT_EQ(made.picture_tracks, kMaxPictures);
  EXPECT_EQ(made.cue_sheet, Album(album.folder()).CueSheetPath());
  EXPECT_EQ(events_.made_tracks().size(), size_t(kMaxPictures));
  EXPECT_EQ(model.Snapshot().image, ImageState::kUpToDate);
  // The pictures left off the disc stay in Files.
  EXPECT_EQ(ContentsOf(album.files()), files);
}

TEST_F(AlbumModelPrepareTest,
       AnAddWhoseWriteFailsLeavesFilesAndTheModelAsTheyWere) {
  ExpectFailedWriteChangesNothing(env(), events_, "add", [this](AlbumModel& m) {
    // Adding before cell 0 moves the old pictures up by one, so 1.bmp, whose write fails, has to
    // get another picture.
    m.Add({Photo(4)}, 0, Fit::kCrop);
    return events_.Wait();
  });
}

TEST_F(AlbumModelPrepareTest, ACancelledAddLeavesFilesAsItWas) {
  const fs::path many = work_.path() / "many";
  fs::create_directories(many);
  // Enough photos that the add still has work left when the first one reports and cancels it.
  for (int k = 0; k < 40; ++k) {
    WriteExamplePhoto(k, many / ("p" + std::to_string(k) + ".png"), 32, 24);
  }
  AlbumFolder album;
  album.AddPictures(2);
  const Contents before = ContentsOf(album.files());
  AlbumModel model(env(), Album(album.folder()), events_);
  model.Reload();
  // Set before Add starts the worker, which calls it from Preparing; the cancel therefore comes
  // from within the command it ends.
  events_.on_preparing = [&] { model.Cancel(); };
  model.Add({many.string()}, 0, Fit::kPad);
  EXPECT_EQ(events_.Wait().end, CommandEnd::kCancelled);
  EXPECT_EQ(ContentsOf(album.files()), before);
  EXPECT_EQ(model.Snapshot().cells.size(), 2u);
  // A cancelled add leaves no undo step behind.
  EXPECT_FALSE(model.Snapshot().can_undo);
}

TEST_F(AlbumModelPrepareTest, TheImagesStateFollowsFilesAndOldTracksCanGo) {
  AlbumFolder album;
  AddGreys(album, 3);
  AlbumModel model(env(), Album(album.folder()), events_);
  model.Reload();
  EXPECT_EQ(model.Snapshot().image, ImageState::kNone);
  model.Make();
  const CommandOutcome made = events_.Wait();
  ASSERT_EQ(made.end, CommandEnd::kDone);
  EXPECT_EQ(made.picture_tracks, 3);
  // The filler track that follows the pictures is not reported here.
  EXPECT_EQ(events_.made_tracks(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(model.Snapshot().image, ImageState::kUpToDate);
  EXPECT_TRUE(model.StaleTracks().empty());
  // The move makes the image out of date and the undo makes it current again: what counts is what
  // Files holds, not whether it was changed since the image was made.
  ASSERT_EQ(model.Move({0}, 3).end, CommandEnd::kDone);
  EXPECT_EQ(model.Snapshot().image, ImageState::kOlderThanFiles);
  ASSERT_EQ(model.Undo().end, CommandEnd::kDone);
  EXPECT_EQ(model.Snapshot().image, ImageState::kUpToDate);

  // Two pictures now: the old filler, 3.bin, is named by no cue sheet.
  ASSERT_EQ(model.Remove({0}).end, CommandEnd::kDone);
  // Taken before the next make, to be compared with the size that StaleTracks gives.
  const uint64_t old_filler = fs::file_size(album.cd() / "3.bin");
  model.Make();
  ASSERT_EQ(events_.Wait().end, CommandEnd::kDone);
  // This call also settles what RemoveStaleTracks may delete below.
  const std::vector<StaleTrack> stale = model.StaleTracks();
  ASSERT_EQ(stale.size(), 1u);
  EXPECT_EQ(fs::path(stale[0].path), album.cd() / "3.bin");
  EXPECT_EQ(stale[0].bytes, old_filler);
  // Only what was offered goes: not a track file that came since.
  WriteBytes(album.cd() / "5.bin", {5});
  const CommandOutcome removed = model.RemoveStaleTracks();
  EXPECT_EQ(removed.end, CommandEnd::kDone);
  EXPECT_EQ(removed.removed.size(), 1u);
  EXPECT_FALSE(fs::exists(album.cd() / "3.bin"));
  // With two pictures, tracks 0 and 1 are theirs and 2.bin is the filler, so it is in use and
  // stays.
  EXPECT_TRUE(fs::exists(album.cd() / "2.bin"));
  EXPECT_TRUE(fs::exists(album.cd() / "5.bin"));
  // Asking again looks at the folder afresh, so 5.bin is offered now.
  ASSERT_EQ(model.StaleTracks().size(), 1u);
  EXPECT_EQ(fs::path(model.StaleTracks()[0].path), album.cd() / "5.bin");
  // Neither the removal nor the stray 5.bin makes the image count as out of date.
  EXPECT_EQ(model.Snapshot().image, ImageState::kUpToDate);
}

TEST_F(AlbumModelPrepareTest, ANewAlbumGetsFilesAndCd) {
  const fs::path folder = work_.path() / "new" / "album";
  // Only the parent is made here; the album's own folder is left to MakeNewAlbum.
  fs::create_directories(folder.parent_path());
  // A false result means that the album was made.
  EXPECT_FALSE(MakeNewAlbum(PlatformFileSystem(), folder.string()));
  EXPECT_TRUE(fs::is_directory(folder / "Files"));
  EXPECT_TRUE(fs::is_directory(folder / "CD"));
  AlbumModel model(env(), Album(folder.string()), events_);
  model.Reload();
  model.Add({Photo(0)}, 0, Fit::kCrop);
  ASSERT_EQ(events_.Wait().end, CommandEnd::kDone);
  EXPECT_EQ(ContentsOf(folder / "Files"), Prepared({0}));
}

}  // namespace
}  // namespace rovivar
