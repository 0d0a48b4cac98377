// rovivar-cli preview run as a process: the sheet it draws through the
// pictures module beside it, and the sounds it writes.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
}  // namespace rovivar
