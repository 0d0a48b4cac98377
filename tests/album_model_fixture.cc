/*
 * Records what the album model reports, and sets up and compares albums for its tests. The model's
 * worker reports to a Recorder while the test thread waits, so the outcomes and track numbers pass
 * between them under one mutex. Outcomes queue up in the order they finish, and a test takes them
 * one by one. The failed-write check compares the bytes in Files and the model's snapshot from
 * before and after a change that must fail.
 */
#include "album_model_fixture.h"

#include <gtest/gtest.h>

#include "platform/faulty_file_system.h"

namespace rovivar {

namespace fs = std::filesystem;

Contents ContentsOf(const fs::path& folder) {
  Contents contents;
  if (!fs::exists(folder)) return contents;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    contents[entry.path().filename().u8string()] = ReadBytes(entry.path());
  }
  return contents;
}

// The hook is copied under the lock but called after it is released: a hook that led back into
// this Recorder on the same thread would otherwise block on mutex_.
void Recorder::Preparing(size_t, size_t) {
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    hook = on_preparing;
  }
  if (hook) hook();
}

void Recorder::Making(int track_index, int) {
  std::lock_guard<std::mutex> lock(mutex_);
  made_tracks_.push_back(track_index);
}

void Recorder::Finished(const CommandOutcome& outcome) {
  std::lock_guard<std::mutex> lock(mutex_);
  finished_.push_back(outcome);
  ready_.notify_all();
}

CommandOutcome Recorder::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The condition also covers a command that finished before the wait began. If none ever
  // finishes, this blocks for good.
  ready_.wait(lock, [&] { return !finished_.empty(); });
  // Each outcome is handed out once, oldest first, so a test must wait once for each command it
  // starts.
  CommandOutcome outcome = finished_.front();
  finished_.erase(finished_.begin());
  return outcome;
}

std::vector<int> Recorder::made_tracks() {
  std::lock_guard<std::mutex> lock(mutex_);
  return made_tracks_;
}

std::vector<int> Numbers(const std::vector<Finding>& findings,
                         FindingKind kind) {
  for (const Finding& finding : findings) {
    if (finding.kind() == kind) return finding.numbers();
  }
  return {-1};
}

bool Has(const std::vector<Finding>& findings, FindingKind kind) {
  // A finding without numbers gives {} and still counts as present.
  return Numbers(findings, kind) != std::vector<int>{-1};
}

BitmapRecipe Grey(int level) {
  BitmapRecipe recipe;
  recipe.green = [level](int, int) {
    return LevelGrey(level % kPictureLevels);
  };
  return recipe;
}

void AddGreys(AlbumFolder& album, int count) {
  for (int k = 0; k < count; ++k) album.AddPicture(k, Grey(k));
}

void ExpectFailedWriteChangesNothing(
    const Env& services, Recorder& events, const std::string& what,
    const std::function<CommandOutcome(AlbumModel&)>& change) {
  AlbumFolder album;
  AddGreys(album, 3);
  FaultyFileSystem faulty;
  const Env env{faulty, services.pictures, services.sounds, services.reader,
                services.burner};
  AlbumModel model(env, Album(album.folder()), events);
  model.Reload();
  // This move gives the model an undo step, so a failed change that lost or added one would show
  // up.
  ASSERT_EQ(model.Move({2}, 0).end, CommandEnd::kDone) << what;
  const Contents before = ContentsOf(album.files());
  const AlbumSnapshot snapshot = model.Snapshot();
  // Added only now, so that the move above cannot run into it.
  faulty.Add({FaultAt::kOpenForWriting, "1.bmp", "no room left",
              FileError::Kind::kNotWritten});

  const CommandOutcome outcome = change(model);
  EXPECT_EQ(outcome.end, CommandEnd::kFailed) << what;
  ASSERT_TRUE(outcome.error) << what;
  EXPECT_EQ(outcome.error->reason(), "no room left") << what;
  EXPECT_EQ(ContentsOf(album.files()), before) << what;
  const AlbumSnapshot after = model.Snapshot();
  ASSERT_EQ(after.cells.size(), snapshot.cells.size()) << what;
  for (size_t k = 0; k < after.cells.size(); ++k) {
    EXPECT_EQ(after.cells[k].levels, snapshot.cells[k].levels) << what;
  }
  EXPECT_EQ(after.can_undo, snapshot.can_undo) << what;
  EXPECT_EQ(after.can_redo, snapshot.can_redo) << what;
}

}  // namespace rovivar
