/*
 * Exercises the replacing of an album's numbered pictures and clips on real temporary folders,
 * comparing the sorted names and the bytes left on disk with what each case expects. Single albums
 * go through ReplaceAlbumFiles; several at once go through an AlbumFilesReplacement, whose
 * constructor readies the folders and whose Commit takes one set of entries per album, in the same
 * order. Faults come from a file system short of room, from folders changed between those two
 * steps, or from a path that runs through a plain file. After a fault the earlier files have to be
 * unchanged.
 */
#include "files/album_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "album_fixture.h"
#include "platform/faulty_file_system.h"
#include "platform/file.h"
#include "process.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// A directory iterator gives names in no set order, so they are sorted to compare with literal
// lists. The order is by character code: "0.bmp" comes before "00.WAV", and "CD" before "Files".
// Subfolders are named but not entered.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Fills the picture with ten bytes of one value and the clip with five of another, so that a
// file's content tells which entry it came from: Entry(1, 2) gives ten 1s and five 2s. A negative
// clip leaves the wave unset, which is not the same as an empty one.
AlbumEntry Entry(uint8_t picture, int clip = -1) {
  AlbumEntry entry{std::vector<uint8_t>(10, picture), std::nullopt};
  if (clip >= 0) entry.wave = std::vector<uint8_t>(5, uint8_t(clip));
  return entry;
}

TEST(AlbumFilesTest, MakesTheAlbumWithFilesAndAnEmptyCd) {
  TempFolder parent;
  const fs::path album = parent.path() / "new album";
  ReplaceAlbumFiles(PlatformFileSystem(), Album(album.string()),
                    {Entry(1, 2), Entry(3)});
  EXPECT_EQ(Names(album / "Files"),
            (std::vector<std::string>{"0.bmp", "0.wav", "1.bmp"}));
  // An album folder that does not exist lists as empty instead of throwing.
  EXPECT_TRUE(ListNumberedFiles(PlatformFileSystem(),
                                Album((parent.path() / "none").string()))
                  .empty());
  EXPECT_TRUE(fs::is_empty(album / "CD"));
  EXPECT_EQ(ReadBytes(album / "Files" / "0.wav"), std::vector<uint8_t>(5, 2));
  EXPECT_EQ(Names(album), (std::vector<std::string>{"CD", "Files"}));
}

TEST(AlbumFilesTest, ReplacesTheWholeNumberedSetAndKeepsOtherFiles) {
  AlbumFolder album;
  album.AddPictures(5);
  album.AddClip(1, {9});
  album.AddClip(4, {9});
  // Number 7 follows a gap after 4 and has its extension in capitals; it still belongs to the set
  // and has to go with it.
  WriteBytes(album.files() / "7.BMP", {1});
  WriteBytes(album.files() / "notes.txt", {'h', 'i'});
  fs::create_directory(album.files() / "old");
  WriteBytes(album.files() / "old" / "x", {1});
  // Names make never reads, perhaps a user's own: no part of the set.
  WriteBytes(album.files() / "007.bmp", {7});
  WriteBytes(album.files() / "00.WAV", {0});
  // A plain number with another extension lands in neither list and is kept.
  WriteBytes(album.files() / "2.bin", {2});
  const NumberedFiles numbered =
      ListNumberedFiles(PlatformFileSystem(), Album(album.folder()));
  EXPECT_EQ(numbered.set,
            (std::vector<std::string>{"0.bmp", "1.bmp", "1.wav", "2.bmp",
                                      "3.bmp", "4.bmp", "4.wav", "7.BMP"}));
  EXPECT_EQ(numbered.padded, (std::vector<std::string>{"00.WAV", "007.bmp"}));

  ReplaceAlbumFiles(PlatformFileSystem(), Album(album.folder()),
                    {Entry(1), Entry(2, 3)});
  // The new set has numbers 0 and 1 only, yet 2.bmp to 4.bmp, 4.wav and 7.BMP are gone too: the
  // old set is removed whole, not just overwritten where numbers meet.
  EXPECT_EQ(Names(album.files()),
            (std::vector<std::string>{"0.bmp", "00.WAV", "007.bmp", "1.bmp",
                                      "1.wav", "2.bin", "notes.txt", "old"}));
  EXPECT_EQ(ReadBytes(album.files() / "007.bmp"), std::vector<uint8_t>{7});
  EXPECT_EQ(ReadBytes(album.files() / "1.wav"), std::vector<uint8_t>(5, 3));
  EXPECT_EQ(ReadBytes(album.files() / "notes.txt"),
            (std::vector<uint8_t>{'h', 'i'}));
  EXPECT_TRUE(fs::exists(album.files() / "old" / "x"));
  // Nothing is left beside Files.
  EXPECT_EQ(Names(album.path()), (std::vector<std::string>{"CD", "Files"}));
}

// A staging folder of a run that was interrupted goes with the next
// replacement: only one named for a process that is gone.
TEST(AlbumFilesTest, RemovesTheStagingFoldersOfInterruptedRuns) {
  AlbumFolder album;
  album.AddPictures(1);
  const pid_t gone_process = StartProcess({"true"});
  // The wait reaps the child. Until then its process id would still exist, even with the program
  // ended.
  WaitProcess(gone_process);
  const std::string gone = std::to_string(gone_process);
  const fs::path left = album.path() / (".rovivar-files-" + gone + "-Ab3");
  fs::create_directories(left / "Files");
  WriteBytes(left / "Files" / "0.bmp", {1});
  // A running process's (the first one's), one named before the names
  // carried their process, and names of the user's own.
  const std::vector<std::string> kept = {
      ".rovivar-files-1-Ab3", ".rovivar-files-Xy12Z9", "rovivar-files-" + gone,
      ".rovivar-files-" + gone + "x-Ab3"};
  for (const std::string& name : kept)
    fs::create_directory(album.path() / name);
  ReplaceAlbumFiles(PlatformFileSystem(), Album(album.folder()), {Entry(1)});
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {"CD", "Files"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(album.path()), expected);
}

// Where a swap could neither finish nor put the earlier Files back, Files
// is missing and a staging folder holds the earlier set: the next run
// keeps it, and check names it.
TEST(AlbumFilesTest, WithoutFilesAStagingFolderThatMayHoldTheEarlierSetStays) {
  AlbumFolder album;
  // The missing Files is what sets this case apart from the one before, where a staging folder of
  // the same form is removed.
  fs::remove_all(album.files());
  const pid_t gone_process = StartProcess({"true"});
  WaitProcess(gone_process);
  const std::string left =
      ".rovivar-files-" + std::to_string(gone_process) + "-Ab3";
  fs::create_directories(album.path() / left / "Files");
  WriteBytes(album.path() / left / "Files" / "0.bmp", {1});
  ReplaceAlbumFiles(PlatformFileSystem(), Album(album.folder()), {Entry(1)});
  EXPECT_EQ(Names(album.path()),
            (std::vector<std::string>{left, "CD", "Files"}));
  EXPECT_EQ(ReadBytes(album.path() / left / "Files" / "0.bmp"),
            std::vector<uint8_t>{1});
}

TEST(AlbumFilesTest, AFullDiskLeavesTheEarlierFilesAsTheyWere) {
  TempFolder disk;
  const fs::path album = disk.path() / "album";
  ReplaceAlbumFiles(PlatformFileSystem(), Album(album.string()),
                    {Entry(1), Entry(2)});
  FaultyFileSystem faulty;
  // The room is 262,144 bytes: the ten bytes of Entry(5) fit, the 400,000 of the second picture do
  // not, so the fault comes with the new set partly written.
  faulty.LimitRoom(256 * 1024, "No space left on device");
  AlbumEntry huge{std::vector<uint8_t>(400'000, 7), std::nullopt};
  EXPECT_THROW(
      ReplaceAlbumFiles(faulty, Album(album.string()), {Entry(5), huge}),
      FileError);
  EXPECT_EQ(Names(album), (std::vector<std::string>{"CD", "Files"}));
  EXPECT_EQ(Names(album / "Files"),
            (std::vector<std::string>{"0.bmp", "1.bmp"}));
  EXPECT_EQ(ReadBytes(album / "Files" / "0.bmp"), std::vector<uint8_t>(10, 1));
  // A new album that does not fit leaves none of the folders made for it.
  const fs::path fresh = disk.path() / "new" / "album";
  EXPECT_THROW(ReplaceAlbumFiles(faulty, Album(fresh.string()), {huge}),
               FileError);
  EXPECT_EQ(Names(disk.path()), (std::vector<std::string>{"album"}));
}

// The staging folder a readied replacement made beside `files`.
fs::path StagingBeside(const fs::path& files) {
  for (const auto& entry : fs::directory_iterator(files.parent_path())) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (entry.path().filename().string().rfind(".rovivar-files-", 0) == 0) {
      return entry.path();
    }
  }
  // An empty path means no staging folder was found; the caller checks for it before removing
  // anything.
  return {};
}

TEST(AlbumFilesTest, SeveralAlbumsChangeTogetherOrNotAtAll) {
  TempFolder parent;
  const fs::path old_album = parent.path() / "A-1";
  const fs::path new_album = parent.path() / "A-2";
  ReplaceAlbumFiles(PlatformFileSystem(), Album(old_album.string()),
                    {Entry(1), Entry(2, 3)});
  {
    AlbumFilesReplacement replacement(
        PlatformFileSystem(),
        {Album(old_album.string()), Album(new_album.string())});
    EXPECT_TRUE(fs::is_directory(new_album / "CD"));
    // The second album's new set cannot be written: its staging is gone.
    const fs::path staging = StagingBeside(new_album / "Files");
    ASSERT_FALSE(staging.empty());
    fs::remove_all(staging);
    EXPECT_THROW(replacement.Commit({{Entry(7)}, {Entry(8)}}), FileError);
  }
  // Checked once the replacement has gone out of scope, since folders it made are taken away by
  // then if nothing was committed. A-2 did not exist before, so it goes whole.
  EXPECT_EQ(Names(parent.path()), (std::vector<std::string>{"A-1"}));
  EXPECT_EQ(Names(old_album), (std::vector<std::string>{"CD", "Files"}));
  EXPECT_EQ(Names(old_album / "Files"),
            (std::vector<std::string>{"0.bmp", "1.bmp", "1.wav"}));
  EXPECT_EQ(ReadBytes(old_album / "Files" / "0.bmp"),
            std::vector<uint8_t>(10, 1));

  // The second album's Files cannot be put in place (a Files appeared
  // there meanwhile): the first album, swapped already, is swapped back.
  {
    AlbumFilesReplacement replacement(
        PlatformFileSystem(),
        {Album(old_album.string()), Album(new_album.string())});
    fs::create_directory(new_album / "Files");
    // The file makes the folder non-empty, and POSIX lets a folder be renamed over an empty folder
    // but not over one with contents. It also shows later that this Files was left alone.
    WriteBytes(new_album / "Files" / "x", {5});
    EXPECT_THROW(replacement.Commit({{Entry(7)}, {Entry(8)}}), FileError);
    // Read while the replacement still exists: the first album has to be back by the time Commit
    // throws, without waiting for the destructor.
    EXPECT_EQ(ReadBytes(old_album / "Files" / "0.bmp"),
              std::vector<uint8_t>(10, 1));
  }
  EXPECT_EQ(Names(old_album / "Files"),
            (std::vector<std::string>{"0.bmp", "1.bmp", "1.wav"}));
  EXPECT_EQ(Names(old_album), (std::vector<std::string>{"CD", "Files"}));
  EXPECT_EQ(Names(new_album / "Files"), (std::vector<std::string>{"x"}));
  // A-2 stayed because of the foreign Files in it; it is cleared so that the last case again
  // starts with a new second album.
  fs::remove_all(new_album);

  // The temporary is destroyed at the end of this statement, so the checks below see the folders
  // after its cleanup as well.
  AlbumFilesReplacement(PlatformFileSystem(),
                        {Album(old_album.string()), Album(new_album.string())})
      .Commit({{Entry(7)}, {Entry(8), Entry(9)}});
  EXPECT_EQ(Names(old_album / "Files"), (std::vector<std::string>{"0.bmp"}));
  EXPECT_EQ(ReadBytes(old_album / "Files" / "0.bmp"),
            std::vector<uint8_t>(10, 7));
  EXPECT_EQ(Names(new_album), (std::vector<std::string>{"CD", "Files"}));
  EXPECT_EQ(Names(new_album / "Files"),
            (std::vector<std::string>{"0.bmp", "1.bmp"}));
}

TEST(AlbumFilesTest, APlaceThatCannotBeWrittenFailsBeforeAnyWork) {
  TempFolder parent;
  const fs::path existing = parent.path() / "kept";
  fs::create_directories(existing / "Files");  // and no CD yet
  WriteBytes(parent.path() / "a file", {1});
  // The impossible place comes last, so the two before it have to be undone: a CD added to "kept",
  // and both levels of "new/deep".
  const std::vector<Album> albums = {
      Album(existing.string()),
      Album((parent.path() / "new" / "deep").string()),
      Album((parent.path() / "a file" / "album").string())};
  try {
    // An object whose constructor throws never has its own destructor run, so the cleanup checked
    // below cannot rely on it.
    AlbumFilesReplacement replacement(PlatformFileSystem(), albums);
    ADD_FAILURE() << "readied an album inside a file";
  } catch (const FileError& error) {
    EXPECT_NE(error.path().find("a file"), std::string::npos) << error.what();
  }
  // Nothing the attempt made is left.
  EXPECT_EQ(Names(parent.path()), (std::vector<std::string>{"a file", "kept"}));
  EXPECT_EQ(Names(existing), (std::vector<std::string>{"Files"}));

  // Readied, then the caller's work fails: the same.
  {
    // No Commit follows: leaving the scope alone has to remove what was readied.
    AlbumFilesReplacement replacement(PlatformFileSystem(),
                                      {albums[0], albums[1]});
  }
  EXPECT_EQ(Names(parent.path()), (std::vector<std::string>{"a file", "kept"}));
  EXPECT_EQ(Names(existing), (std::vector<std::string>{"Files"}));
}

}  // namespace
}  // namespace rovivar
