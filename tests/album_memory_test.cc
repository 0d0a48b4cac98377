// The album window's memory: where it lies, what reads back, and a write
// that fails leaving the file it had.
#include "app/album_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/faulty_file_system.h"
#include "platform/file_system.h"

namespace rovivar {
namespace {

// The expected paths give the order of choice: an absolute XDG_CONFIG_HOME wins, then HOME with
// .config added, and with neither usable the path is empty. An empty HOME counts as an unset one.
TEST(AlbumMemoryPath, FollowsTheBaseDirectoryRules) {
  const struct {
    const char* xdg;
    const char* home;
    const char* path;
  } cases[] = {
      {"/x/config", "/home/a", "/x/config/rovivar/album-window"},
      // A relative or empty XDG_CONFIG_HOME is ignored.
      {"config", "/home/a", "/home/a/.config/rovivar/album-window"},
      {"", "/home/a", "/home/a/.config/rovivar/album-window"},
      {nullptr, "/home/a", "/home/a/.config/rovivar/album-window"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AlbumMemoryPath(c.xdg, c.home), c.path)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

class AlbumMemoryTest : public testing::Test {
 protected:
  void SetUp() override {
    // Each test works in a folder named after itself, so tests run side by side do not share
    // files, and clearing it first drops what a broken-off run left.
    folder_ = testing::TempDir() + "album-memory-" +
              testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder_);
    // None of the folders on this path exist yet, so a first write has to make them.
    path_ = folder_ + "/config/rovivar/album-window";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Text() const {
    std::ifstream file(path_);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::string folder_;
  std::string path_;
};

TEST_F(AlbumMemoryTest, NothingThereIsAnEmptyMemory) {
  const AlbumMemory memory = ReadAlbumMemory(PlatformFileSystem(), path_);
  EXPECT_EQ(memory.last_album, "");
  // A missing file gives the default memory instead of an error.
  EXPECT_EQ(memory.width, 0);
}

TEST_F(AlbumMemoryTest, WhatIsWrittenReadsBackAndItsFoldersAreMade) {
  AlbumMemory memory;
  // The spaces and the equals sign in the name must survive being read back.
  memory.last_album = "/home/a/Family album = 2026";
  memory.x = 10;
  memory.y = 20;
  memory.width = 900;
  memory.height = 700;
  memory.fit = "pad";
  WriteAlbumMemory(PlatformFileSystem(), path_, memory);
  const AlbumMemory read = ReadAlbumMemory(PlatformFileSystem(), path_);
  EXPECT_EQ(read.last_album, memory.last_album);
  EXPECT_EQ(read.x, 10);
  EXPECT_EQ(read.y, 20);
  EXPECT_EQ(read.width, 900);
  EXPECT_EQ(read.height, 700);
  EXPECT_EQ(read.fit, "pad");
}

TEST_F(AlbumMemoryTest, ANameWithALineBreakIsNotRemembered) {
  AlbumMemory memory;
  // Written as it is, this name would put a line of its own into the file and could read back as
  // width 1. The name alone is dropped; the width of 900 is kept.
  memory.last_album = "/a\nwidth=1";
  memory.width = 900;
  WriteAlbumMemory(PlatformFileSystem(), path_, memory);
  const AlbumMemory read = ReadAlbumMemory(PlatformFileSystem(), path_);
  EXPECT_EQ(read.last_album, "");
  EXPECT_EQ(read.width, 900);
}

TEST_F(AlbumMemoryTest, AFailedWriteLeavesTheFileItHad) {
  AlbumMemory memory;
  memory.last_album = "/old";
  WriteAlbumMemory(PlatformFileSystem(), path_, memory);
  const std::string before = Text();
  FaultyFileSystem faulty;
  faulty.Add({FaultAt::kWrite, "album-window", "No space left on device"});
  faulty.Add({FaultAt::kRename, "album-window", "No space left on device"});
  memory.last_album = "/new";
  EXPECT_THROW(WriteAlbumMemory(faulty, path_, memory), FileError);
  EXPECT_EQ(Text(), before);
  // One entry means that the old file is still there and no half-written file was left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(
                              folder_ + "/config/rovivar"),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace rovivar
