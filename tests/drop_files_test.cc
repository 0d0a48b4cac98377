// Photos and folders dropped on the window, with the window's part played
// by a recording view: the Files they make, the question before replacing
// and the failures that leave Files as it was.
#include "window/drop_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "album/album.h"
#include "album_fixture.h"
#include "example_photos.h"
#include "files/album_lock.h"
#include "module_env.h"
#include "platform/process.h"
#include "recording_view.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

std::string FileUri(const fs::path& path) { return "file://" + path.string(); }

// Every file in `folder` by name, with its bytes.
std::map<std::string, std::vector<uint8_t>> Contents(const fs::path& folder) {
  // The map sorts by name, so two folders compare equal whatever order the file system lists them
  // in. A folder that does not exist makes the iterator throw, which fails the test.
  std::map<std::string, std::vector<uint8_t>> contents;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    contents[entry.path().filename().string()] = ReadBytes(entry.path());
  }
  return contents;
}

// Gives each test a fresh folder of two photos to drop. IMG 2 has a sound of the same name beside
// it and IMG 10 has none. Sorted as plain text, IMG 10 would come first, so the names also show
// whether numbers are compared as numbers.
class DropFilesTest : public testing::Test {
 protected:
  DropFilesTest() {
    fs::create_directories(photos_);
    WriteExamplePhoto(0, photos_ / "IMG 2.jpg", 160, 120);
    WriteExampleSound(0, photos_ / "IMG 2.wav", 5);
    WriteExamplePhoto(1, photos_ / "IMG 10.png", 90, 90);
  }
  // Must stay declared before photos_, whose initialiser uses it. Both are ready when the
  // constructor's body writes the photos.
  TempFolder work_;
  const fs::path photos_ = work_.path() / "photos";
};

TEST_F(DropFilesTest, AFolderBecomesFilesAndTheCaptionComesBack) {
  // No Files, no CD yet: the drop makes both.
  const fs::path album = work_.path() / "album";
  fs::create_directories(album);
  RecordingView view;
  DropUriList(view, ModuleEnv().env(), Album(album.string()),
              FileUri(photos_) + "\r\n");

  // IMG 2 gives 0.bmp and 0.wav, IMG 10 gives 1.bmp.
  EXPECT_EQ(Contents(album / "Files").size(), 3u);
  // The sound was written 5 s long, more than a track carries, so it must have been cut: the file
  // has exactly one byte for each sample of a track.
  EXPECT_EQ(fs::file_size(album / "Files" / "0.wav"), kTrackSamples);
  EXPECT_TRUE(fs::exists(album / "Files" / "1.bmp"));
  EXPECT_TRUE(fs::is_directory(album / "CD"));
  // The first caption is painted at once; the window's own caption ends it.
  const std::vector<std::string> calls = view.WithoutPaints();
  ASSERT_GE(view.calls.size(), 2u);
  EXPECT_EQ(view.calls[0], "captionPreparing 1 of 2");
  EXPECT_EQ(view.calls[1], "paint");
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
            (std::vector<std::string>{"discard", "captionMake Album"}));
  // The restored caption has to be painted too, or the window would go on showing the progress
  // caption.
  EXPECT_EQ(view.calls.back(), "paint");
  for (const std::string& call : calls) {
    EXPECT_EQ(call.find("message"), std::string::npos) << call;
  }
}

TEST_F(DropFilesTest, PhotosDroppedTogetherAreTakenInTheOrderOfTheirNames) {
  // The system hands over the photo under the pointer first; the album
  // takes them as the folder would, IMG 2 before IMG 10, with IMG 2's
  // sound.
  const fs::path by_folder = work_.path() / "by folder";
  fs::create_directories(by_folder);
  RecordingView folder_view;
  DropFiles(folder_view, ModuleEnv().env(), Album(by_folder.string()),
            {photos_.string()});
  // Dropping the whole folder sets the standard for the single photos below. Its size is checked
  // first, since two equally empty results would also compare equal.
  const auto expected = Contents(by_folder / "Files");
  ASSERT_EQ(expected.size(), 3u);
  for (const std::vector<std::string>& order :
       {std::vector<std::string>{"IMG 10.png", "IMG 2.jpg"},
        std::vector<std::string>{"IMG 2.jpg", "IMG 10.png"}}) {
    // Named after the first photo, so each order starts with an album of its own and no question
    // about replacing comes up.
    const fs::path album = work_.path() / ("album " + order.front());
    fs::create_directories(album);
    std::vector<std::string> paths;
    for (const std::string& name : order) {
      paths.push_back((photos_ / name).string());
    }
    RecordingView view;
    DropFiles(view, ModuleEnv().env(), Album(album.string()), paths);
    // The sound was not among the dropped paths, yet the expected files include 0.wav. It has to
    // be found beside its photo, and numbered with it, in either order.
    EXPECT_EQ(Contents(album / "Files"), expected) << order.front();
  }
}

TEST_F(DropFilesTest, FilesThatHoldPicturesAreReplacedOnlyOnYes) {
  for (const bool yes : {false, true}) {
    AlbumFolder album;
    album.AddPictures(3);
    album.AddClip(2, {1, 2, 3});
    const auto before = Contents(album.files());
    RecordingView view;
    view.yes = yes;
    DropFiles(view, ModuleEnv().env(), Album(album.folder()),
              {(photos_ / "IMG 10.png").string()});

    ASSERT_FALSE(view.calls.empty());
    // The question is the very first call, before any progress caption.
    EXPECT_EQ(view.calls[0],
              "ask Rovivar: Files already holds pictures or clips. Replace "
              "them with what was dropped?");
    const auto after = Contents(album.files());
    if (yes) {
      // IMG 10.png has no sound, so 0.bmp is all that may be left. The old 1.bmp, 2.bmp and 2.wav
      // have to go as well, or they would end up in the new album.
      EXPECT_EQ(after.size(), 1u);
      EXPECT_NE(after.at("0.bmp"), before.at("0.bmp"));
    } else {
      EXPECT_EQ(after, before);
      EXPECT_EQ(view.WithoutPaints(),
                (std::vector<std::string>{view.calls[0], "discard",
                                          "captionMake Album"}));
    }
  }
}

TEST_F(DropFilesTest, AnAlbumAnotherHoldsIsLeftAloneAndTheHolderNamed) {
  AlbumFolder album;
  album.AddPictures(1);
  const auto before = Contents(album.files());
  const AlbumLockAttempt held =
      LockAlbum(PlatformFileSystem(), Album(album.folder()),
                AlbumAccess::kChange, {"rovivar-cli", "make"});
  ASSERT_TRUE(held.lock);
  RecordingView view;
  // The view would agree to replace the picture in Files, yet the record below has no question: a
  // held album is refused without asking.
  view.yes = true;
  DropFiles(view, ModuleEnv().env(), Album(album.folder()), {photos_.string()});
  EXPECT_EQ(view.WithoutPaints(),
            (std::vector<std::string>{
                "discard", "caption" + std::string(kStartCaption),
                "message Rovivar: " + album.folder() +
                    " is being changed by rovivar-cli make (process " +
                    std::to_string(ProcessId()) + "). Files is as it was."}));
  EXPECT_EQ(Contents(album.files()), before);
}

TEST_F(DropFilesTest, WhatCannotBeUsedIsNamedAndFilesStaysAsItWas) {
  WriteBytes(work_.path() / "notes.png", {'h', 'i', '\n'});
  const fs::path many = work_.path() / "many";
  fs::create_directories(many);
  // Too many are refused before any is read.
  for (int k = 0; k < kMaxPictures + 1; ++k) {
    // Counting from 0 up to and including kMaxPictures gives one file too many, 99 where 98 are
    // allowed. The files are empty and could not be read as photos, so a message about their
    // number shows that the count was checked first.
    WriteBytes(many / (std::to_string(k) + ".jpg"), {});
  }
  struct Case {
    std::string uri_list;
    std::string message;  // the start of the box's text
  };
  // In the last case the folder alone would be usable, but one entry that is not a local file
  // turns down the whole drop.
  const std::vector<Case> cases = {
      // Nothing is left to go on with.
      {FileUri(work_.path() / "notes.png"),
       (work_.path() / "notes.png").string() + ": "},
      {FileUri(work_.path() / "gone.jpg"),
       (work_.path() / "gone.jpg").string() + ": "},
      {FileUri(many),
       "99 pictures were dropped; an album holds 98 at the most."},
      {"https://example.org/p.jpg\r\n" + FileUri(photos_),
       "https://example.org/p.jpg: not a file on this computer."},
  };
  for (const Case& c : cases) {
    AlbumFolder album;
    album.AddPictures(2);
    const auto before = Contents(album.files());
    RecordingView view;
    // Yes to any question, so that Files staying as it was cannot be put down to a No.
    view.yes = true;
    DropUriList(view, ModuleEnv().env(), Album(album.folder()), c.uri_list);

    const std::vector<std::string> calls = view.WithoutPaints();
    ASSERT_FALSE(calls.empty());
    // A drop that began to prepare gives the caption back first.
    if (calls.size() > 1) {
      // The last call is the message and the one before it the caption, so the window has its own
      // title back while the box is open. A drop refused before preparing has the message as its
      // only call.
      EXPECT_EQ(calls[calls.size() - 2], "captionMake Album");
    }
    const std::string& last = calls.back();
    const std::string start = "message Rovivar: " + c.message;
    // Only the start is compared; for a file that cannot be read, the reason after the colon is
    // left open.
    EXPECT_EQ(last.compare(0, start.size(), start), 0) << last;
    EXPECT_NE(last.find("Files is as it was."), std::string::npos) << last;
    EXPECT_EQ(Contents(album.files()), before) << c.uri_list;
    EXPECT_TRUE(fs::exists(album.cd())) << c.uri_list;
  }
}

// One question names every file that cannot be used; No leaves Files as
// it was, Yes writes the rest.
TEST_F(DropFilesTest, WhatCannotBeUsedIsLeftOutOnlyOnYes) {
  // Two kinds of unusable file: a picture that is no picture, and a sound that belongs to IMG
  // 10.png by its name.
  WriteBytes(photos_ / "notes.png", {'h', 'i', '\n'});
  WriteBytes(photos_ / "IMG 10.mp3", {'h', 'i', '\n'});
  const std::string p = photos_.string() + "/";
  for (const bool yes : {false, true}) {
    const fs::path album = work_.path() / (yes ? "yes" : "no");
    // Files exists but is empty, so no question about replacing is asked and the one box counted
    // below is about the unusable files. It also lets Contents list the folder after a No.
    fs::create_directories(album / "Files");
    RecordingView view;
    view.yes = yes;
    DropFiles(view, ModuleEnv().env(), Album(album.string()),
              {photos_.string()});

    const std::vector<std::string> calls = view.WithoutPaints();
    const auto asked =
        std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
          return call.compare(0, 4, "ask ") == 0;
        });
    // Has to stop the test here, because asked is dereferenced from the next check on.
    ASSERT_NE(asked, calls.end());
    const std::string start =
        "ask Rovivar: 2 files cannot be used:\n" + p + "IMG 10.mp3: ";
    EXPECT_EQ(asked->compare(0, start.size(), start), 0) << *asked;
    EXPECT_NE(asked->find("\n" + p + "notes.png: "), std::string::npos)
        << *asked;
    const std::string end = "\nLeave them out and go on?";
    EXPECT_EQ(asked->compare(asked->size() - end.size(), end.size(), end), 0)
        << *asked;
    // Questions and messages are counted together: both files share one box, and neither answer
    // leads to another.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) {
                              return call.compare(0, 4, "ask ") == 0 ||
                                     call.compare(0, 8, "message ") == 0;
                            }),
              1);
    const auto files = Contents(album / "Files");
    if (yes) {
      // IMG 2.jpg with its clip, IMG 10.png without its sound.
      EXPECT_EQ(files.size(), 3u);
      EXPECT_TRUE(files.count("0.wav"));
      EXPECT_TRUE(files.count("1.bmp"));
    } else {
      EXPECT_TRUE(files.empty());
    }
  }
}

}  // namespace
}  // namespace rovivar
