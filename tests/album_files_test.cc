#include "files/album_files.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>

#include "album_fixture.h"
#include "platform/file.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

AlbumEntry Entry(uint8_t picture, int clip = -1) {
  AlbumEntry entry{std::vector<uint8_t>(10, picture), std::nullopt};
  if (clip >= 0) entry.wave = std::vector<uint8_t>(5, uint8_t(clip));
  return entry;
}

TEST(AlbumFilesTest, MakesTheAlbumWithFilesAndAnEmptyCd) {
  TempFolder parent;
  const fs::path album = parent.path() / "new album";
  ReplaceAlbumFiles(album.string(), {Entry(1, 2), Entry(3)});
  EXPECT_EQ(Names(album / "Files"),
            (std::vector<std::string>{"0.bmp", "0.wav", "1.bmp"}));
  EXPECT_TRUE(fs::is_empty(album / "CD"));
  EXPECT_EQ(ReadBytes(album / "Files" / "0.wav"), std::vector<uint8_t>(5, 2));
  EXPECT_EQ(Names(album), (std::vector<std::string>{"CD", "Files"}));
}

TEST(AlbumFilesTest, ReplacesTheWholeNumberedSetAndKeepsOtherFiles) {
  AlbumFolder album;
  album.AddPictures(5);
  album.AddClip(1, {9});
  album.AddClip(4, {9});
  WriteBytes(album.files() / "7.BMP", {1});
  WriteBytes(album.files() / "notes.txt", {'h', 'i'});
  fs::create_directory(album.files() / "old");
  WriteBytes(album.files() / "old" / "x", {1});
  EXPECT_EQ(NumberedFiles(album.folder()),
            (std::vector<std::string>{"0.bmp", "1.bmp", "1.wav", "2.bmp",
                                      "3.bmp", "4.bmp", "4.wav", "7.BMP"}));

  ReplaceAlbumFiles(album.folder(), {Entry(1), Entry(2, 3)});
  EXPECT_EQ(Names(album.files()),
            (std::vector<std::string>{"0.bmp", "1.bmp", "1.wav", "notes.txt",
                                      "old"}));
  EXPECT_EQ(ReadBytes(album.files() / "1.wav"), std::vector<uint8_t>(5, 3));
  EXPECT_EQ(ReadBytes(album.files() / "notes.txt"),
            (std::vector<uint8_t>{'h', 'i'}));
  EXPECT_TRUE(fs::exists(album.files() / "old" / "x"));
  // Nothing is left beside Files.
  EXPECT_EQ(Names(album.path()), (std::vector<std::string>{"CD", "Files"}));
}

TEST(AlbumFilesTest, AFullDiskLeavesTheEarlierFilesAsTheyWere) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk takes root";
  TempFolder disk;
  ASSERT_EQ(mount("tmpfs", disk.path().c_str(), "tmpfs", 0, "size=256k"), 0);
  const fs::path album = disk.path() / "album";
  ReplaceAlbumFiles(album.string(), {Entry(1), Entry(2)});
  AlbumEntry huge{std::vector<uint8_t>(400'000, 7), std::nullopt};
  EXPECT_THROW(ReplaceAlbumFiles(album.string(), {Entry(5), huge}), FileError);
  EXPECT_EQ(Names(album), (std::vector<std::string>{"CD", "Files"}));
  EXPECT_EQ(Names(album / "Files"),
            (std::vector<std::string>{"0.bmp", "1.bmp"}));
  EXPECT_EQ(ReadBytes(album / "Files" / "0.bmp"), std::vector<uint8_t>(10, 1));
  umount(disk.path().c_str());
}

}  // namespace
}  // namespace rovivar
