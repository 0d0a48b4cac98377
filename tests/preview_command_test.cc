// rovivar-cli preview run as a process: the sheet it draws through the
// pictures module beside it, and the sounds it writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "album/picture_loader.h"
#include "album_fixture.h"
#include "preview/contact_sheet.h"
#include "preview/preview_run.h"
#include "process.h"
#include "sheet_fixture.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

TEST(PreviewCommandTest, DrawsTheSheetOfTheTracksAndWritesTheirSounds) {
  AlbumFolder album;
  for (int k = 0; k < 12; ++k) album.AddPicture(k, ExamplePicture(k));
  ASSERT_TRUE(album.Run().finished);
  TempFolder out;
  const fs::path sheet_path = out.path() / "sheet.png";
  const fs::path sounds = out.path() / "sounds";
  const ProcessResult r =
      RunProcess({ROVIVAR_CLI, "preview", album.folder(), "-o",
                  sheet_path.string(), "--sounds", sounds.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("contact sheet of 12 tracks: " + sheet_path.string()),
            std::string::npos)
      << r.out;

  const GreyImage sheet = LoadPng(sheet_path);
  ASSERT_EQ(sheet.width, SheetSize(12).x);
  ASSERT_EQ(sheet.height, SheetSize(12).y);
  for (int k = 0; k < 12; ++k) {
    const BitmapRecipe recipe = ExamplePicture(k);
    EXPECT_TRUE(ShowsPicture(sheet, size_t(k), [&](int x, int y) {
      return RoundHex(recipe.green(x, y));
    }));
    EXPECT_GT(LabelInk(sheet, size_t(k)).dark_pixels, 10) << k;
  }
  for (int k = 0; k < 12; ++k) {
    EXPECT_TRUE(fs::exists(sounds / TrackSoundName(k + 1))) << k;
  }
}

TEST(PreviewCommandTest, NamesWhatItCrossesOutAndTheSourceItCannotRead) {
  AlbumFolder album;
  for (int k = 0; k < 3; ++k) album.AddPicture(k, ExamplePicture(k));
  ASSERT_TRUE(album.Run().finished);
  fs::resize_file(album.cd() / "1.bin", 5'000);
  TempFolder out;
  const fs::path sheet = out.path() / "sheet.png";
  ProcessResult r = RunProcess(
      {ROVIVAR_CLI, "preview", album.folder(), "-o", sheet.string()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("rovivar-cli: error: track 2 (" +
                       (album.cd() / "1.bin").string() +
                       ") holds no picture frames\n"
                       "rovivar-cli: the sheet crosses out cell 1?: its "
                       "track gives no picture\n"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(fs::exists(sheet));

  // A source given as a file is named as given.
  const std::string cue = (out.path() / "gone.cue").string();
  fs::remove(sheet);
  r = RunProcess({ROVIVAR_CLI, "preview", cue, "-o", sheet.string()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "rovivar-cli: cannot preview " + cue + "; nothing was written");
  EXPECT_FALSE(fs::exists(sheet));
}

// A cue sheet of which no track can be read is no album read back:
// preview draws no sheet and extract makes no empty album, and both name
// each track.
TEST(PreviewCommandTest, ACueSheetOfNoTrackThatReadsIsAnError) {
  TempFolder place;
  const fs::path fifo = place.path() / "fifo.bin";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string cue = (place.path() / "one.cue").string();
  // A FIFO and /dev/zero would never end: neither is opened.
  for (const char* file : {"gone.bin", "/dev/zero", "fifo.bin"}) {
    std::ofstream(cue) << "FILE " << file
                       << " BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n";
    const fs::path sheet = place.path() / "sheet.png";
    const fs::path album = place.path() / "album";
    const ProcessResult previewed =
        RunProcess({ROVIVAR_CLI, "preview", cue, "-o", sheet.string()});
    const ProcessResult extracted =
        RunProcess({ROVIVAR_CLI, "extract", cue, "-o", album.string()});
    for (const ProcessResult& r : {previewed, extracted}) {
      EXPECT_EQ(r.exit_code, 1) << file << r.out << r.err;
      EXPECT_NE(r.err.find("rovivar-cli: error: " + cue +
                           " gives no album: none of its tracks can be "
                           "read\n"),
                std::string::npos)
          << r.err;
      const std::string says =
          "track 1 (" + (place.path() / file).string() + ") cannot be read: ";
      EXPECT_NE(r.err.find(says), std::string::npos) << file << r.err;
      EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(fs::exists(sheet)) << file;
    EXPECT_FALSE(fs::exists(album)) << file;
    EXPECT_NE(extracted.err.find("nothing was extracted; " + album.string() +
                                 " was not made"),
              std::string::npos)
        << extracted.err;
  }
}

}  // namespace
}  // namespace rovivar
