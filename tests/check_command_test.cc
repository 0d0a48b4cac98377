// rovivar-cli check run as a process, and make telling of the same
// surprises in Files: the lines a person reads and the exit status a
// script tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "album_fixture.h"
#include "process.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

bool HasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

TEST(CheckCommandTest, TellsWhatTheDiscHoldsAndExitsOneOnAnError) {
  const struct {
    const char* what;
    std::function<void(AlbumFolder&)> set_up;
    int exit_code;
    std::vector<std::string> lines;
  } cases[] = {
      {"an album and its image",
       [](AlbumFolder& a) {
         a.AddPictures(2);
         ASSERT_TRUE(a.Run().finished);
       },
       0,
       {"make uses 2 pictures, 0.bmp to 1.bmp",
        "CD holds an image of 2 pictures"}},
      {"a gap, warned of",
       [](AlbumFolder& a) {
         a.AddPicture(0);
         a.AddPicture(2);
       },
       0,
       {"make uses 1 picture, 0.bmp",
        "warning: Files/1.bmp: missing, so the album ends after 1 picture; "
        "2.bmp is left out (renumber them, or run prepare)",
        "CD holds no image yet"}},
      {"a picture make refuses",
       [](AlbumFolder& a) {
         a.AddPicture(0, [] {
           BitmapRecipe r;
           r.height = 81;
           return r;
         }());
       },
       1,
       {"error: Files/0.bmp: not an uncompressed 24-bit 80 x 80 bitmap, so "
        "make stops at this picture (run prepare to convert it)"}},
      {"a damaged image",
       [](AlbumFolder& a) {
         a.AddPictures(2);
         ASSERT_TRUE(a.Run().finished);
         fs::resize_file(a.cd() / "2.bin", 10);
       },
       1,
       {"error: CD/2.bin: the filler is 10 bytes, not 314,231,000 (run make "
        "again)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AlbumFolder album;
    c.set_up(album);
    const ProcessResult r = RunProcess({ROVIVAR_CLI, "check", album.folder()});
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_EQ(r.err, "");
    for (const std::string& line : c.lines) {
      EXPECT_TRUE(HasLine(r.out, line)) << line << "\nin:\n" << r.out;
    }
  }
}

TEST(CheckCommandTest, ChecksTheCurrentFolderOrSaysThereIsNoAlbum) {
  AlbumFolder album;
  album.AddPictures(1);
  const ProcessResult here = RunProcess({ROVIVAR_CLI, "check"}, album.folder());
  EXPECT_EQ(here.exit_code, 0) << here.err;
  EXPECT_TRUE(HasLine(here.out, "make uses 1 picture, 0.bmp")) << here.out;

  const ProcessResult none =
      RunProcess({ROVIVAR_CLI, "check", (album.path() / "none").string()});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_TRUE(HasLine(none.out,
                      "error: Files: not there as a folder (No such file or "
                      "directory), so the album is empty (put the pictures "
                      "0.bmp, 1.bmp, ... in it, or run prepare)"))
      << none.out;
}

TEST(CheckCommandTest, MakeWarnsOfFilesAfterItsSummaryAndStillSucceeds) {
  AlbumFolder album;
  album.AddPicture(0);
  album.AddPicture(2);
  const ProcessResult r = RunProcess({ROVIVAR_CLI, "make", album.folder()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(
      HasLine(r.out, "cue sheet: " + (album.cd() / "VEDA.cue").string()))
      << r.out;
  const std::string warning =
      "rovivar-cli: warning: Files/1.bmp: missing, so the album ends after 1 "
      "picture; 2.bmp is left out (renumber them, or run prepare)";
  ASSERT_TRUE(HasLine(r.err, warning)) << r.err;
  // After the run's own lines, as its last word.
  EXPECT_EQ(r.err.substr(r.err.size() - warning.size() - 1), warning + "\n");
}

}  // namespace
}  // namespace rovivar
