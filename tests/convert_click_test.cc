/*
 * Runs the window's convert click on small albums and checks, through a view that records its
 * calls as strings, what the user is shown and in what order. Each test prepares an album, calls
 * ConvertClick once and compares the record. The paints are mostly filtered out first, because how
 * many there are depends on the time a run takes.
 */
#include "window/convert_click.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "album_fixture.h"
#include "files/album_lock.h"
#include "platform/process.h"
#include "recording_view.h"

namespace rovivar {
namespace {

TEST(ConvertClickTest, FinishedRunShowsDoneAndEndsTheProgram) {
  AlbumFolder album;
  album.AddPictures(1);
  RecordingView view;
  ConvertClick(view, PlatformFileSystem(), Album(album.folder()));
  EXPECT_EQ(view.WithoutPaints(),
            (std::vector<std::string>{"caption 0", "caption 1", "caption 0",
                                      "captionDone!", "discard", "end"}));
  // The first caption is painted at once, later ones as time passes, and
  // "Done!" before the end.
  ASSERT_GE(view.calls.size(), 3u);
  EXPECT_EQ(view.calls[1], "paint");
  EXPECT_EQ(std::vector<std::string>(view.calls.end() - 3, view.calls.end()),
            (std::vector<std::string>{"discard", "paint", "end"}));
}

TEST(ConvertClickTest, FailedRunShowsItsMessageAndKeepsTheLastCaption) {
  AlbumFolder album;
  album.AddPictures(1);
  // Without the CD folder the run cannot finish. The record must then stop at the message, with no
  // "end" and no further caption.
  std::filesystem::remove(album.cd());
  RecordingView view;
  ConvertClick(view, PlatformFileSystem(), Album(album.folder()));
  EXPECT_EQ(view.WithoutPaints(),
            (std::vector<std::string>{
                "caption 0", "caption 1", "discard",
                "message Rovivar: Processing ended unexpectedly at .bmp"}));
}

TEST(ConvertClickTest, AnAlbumAnotherHoldsIsLeftAloneAndTheHolderNamed) {
  AlbumFolder album;
  album.AddPictures(1);
  // This stays in scope until the test returns, so the lock is still held when ConvertClick tries
  // for it. The holder is this very process, hence ProcessId() in the message.
  const AlbumLockAttempt held =
      LockAlbum(PlatformFileSystem(), Album(album.folder()),
                AlbumAccess::kChange, {"rovivar-cli", "prepare"});
  ASSERT_TRUE(held.lock);
  RecordingView view;
  ConvertClick(view, PlatformFileSystem(), Album(album.folder()));
  // The full record is compared, paints included: a refused click may neither set a caption nor
  // paint.
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{
                "message Rovivar: " + album.folder() +
                " is being changed by rovivar-cli prepare "
                "(process " +
                std::to_string(ProcessId()) + "). Nothing was made."}));
  EXPECT_TRUE(std::filesystem::is_empty(album.cd()));
}

}  // namespace
}  // namespace rovivar
