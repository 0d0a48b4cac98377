#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "album/album.h"
#include "platform/file.h"

namespace rovivar {
namespace {

// The folder is joined as it is: at the root of a drive its own
// separator stays, and two stand in a row.
TEST(AlbumPathsTest, FolderJoinedAsItIs) {
  if (kPathSeparator == '\\') {
    EXPECT_EQ(Album("D:\\").PicturePath(3), "D:\\\\Files\\3.bmp");
    EXPECT_EQ(Album("C:\\Album").ClipPath(0), "C:\\Album\\Files\\0.wav");
    EXPECT_EQ(Album("C:\\Album").TrackPath(97), "C:\\Album\\CD\\97.bin");
    EXPECT_EQ(Album("D:\\").CueSheetPath(), "D:\\\\CD\\VEDA.cue");
    EXPECT_EQ(Album("D:\\").files_folder(), "D:\\\\Files");
    EXPECT_EQ(Album("C:\\Album").cd_folder(), "C:\\Album\\CD");
  } else {
    EXPECT_EQ(Album("/").PicturePath(3), "//Files/3.bmp");
    EXPECT_EQ(Album("/srv/album").ClipPath(0), "/srv/album/Files/0.wav");
    EXPECT_EQ(Album("/srv/album").TrackPath(97), "/srv/album/CD/97.bin");
    EXPECT_EQ(Album(".").CueSheetPath(), "./CD/VEDA.cue");
    EXPECT_EQ(Album("/").files_folder(), "//Files");
    EXPECT_EQ(Album("/srv/album").cd_folder(), "/srv/album/CD");
  }
}

// A folder as a user or the system writes it, in the one form the
// programs name it by: separators at its end go, but a root's own.
TEST(AlbumPathsTest, FolderFormKeepsOnlyARootsSeparator) {
  const struct {
    const char* folder;
    const char* form;
  } posix[] = {{"/srv/album/", "/srv/album"},
               {"/srv/album//", "/srv/album"},
               {"/srv/album", "/srv/album"},
               {"album/", "album"},
               {"album//", "album"},
               {"srv/album/", "srv/album"},
               {"/", "/"},
               {"///", "/"},
               {"", ""}},
    windows[] = {{"C:\\Album\\", "C:\\Album"},
                 {"C:\\Album\\\\", "C:\\Album"},
                 {"D:\\", "D:\\"},
                 {"D:\\\\", "D:\\"},
                 {"D:", "D:"},
                 {"\\\\server\\share\\", "\\\\server\\share"},
                 // as a user may type it: Windows takes "/" too
                 {"album/", "album"},
                 {"C:\\Album/", "C:\\Album"},
                 {"", ""}};
  for (const auto& c : kPathSeparator == '\\' ? windows : posix) {
    EXPECT_EQ(FolderForm(c.folder), c.form) << c.folder;
  }
}

// Names make writes, the same in other case or with zeros before the
// number, and names that are none of its files.
TEST(AlbumPathsTest, NumberedNamesAreToldApart) {
  using F = AlbumFile;
  using N = NameForm;
  const struct {
    const char* name;
    std::optional<AlbumName> named;
  } cases[] = {
      {"0.bmp", AlbumName{F::kPicture, 0, N::kExact}},
      {"97.wav", AlbumName{F::kClip, 97, N::kExact}},
      {"12.bin", AlbumName{F::kTrack, 12, N::kExact}},
      {"150.bmp", AlbumName{F::kPicture, 150, N::kExact}},
      {"999999999.bmp", AlbumName{F::kPicture, 999'999'999, N::kExact}},
      {"7.BMP", AlbumName{F::kPicture, 7, N::kOtherCase}},
      {"3.Wav", AlbumName{F::kClip, 3, N::kOtherCase}},
      {"007.bmp", AlbumName{F::kPicture, 7, N::kLeadingZeros}},
      {"00.wav", AlbumName{F::kClip, 0, N::kLeadingZeros}},
      {"01.BIN", AlbumName{F::kTrack, 1, N::kLeadingZeros}},
      {"0000000001234567890.bmp", std::nullopt},  // past an int
      {"1234567890.bmp", std::nullopt},
      {"bmp", std::nullopt},
      {".bmp", std::nullopt},
      {"7", std::nullopt},
      {"7.", std::nullopt},
      {"7.bmp.bak", std::nullopt},
      {"7.bm", std::nullopt},
      {"7.jpg", std::nullopt},
      {"7a.bmp", std::nullopt},
      {"-7.bmp", std::nullopt},
      {" 7.bmp", std::nullopt},
      {"7 .bmp", std::nullopt},
      {"VEDA.cue", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<AlbumName> named = AlbumIndexOf(c.name);
    ASSERT_EQ(named.has_value(), c.named.has_value()) << c.name;
    if (!named) continue;
    EXPECT_EQ(std::tie(named->file, named->index, named->form),
              std::tie(c.named->file, c.named->index, c.named->form))
        << c.name;
  }
  // What make writes reads back as itself.
  for (int k : {0, 9, 10, 97}) {
    EXPECT_EQ(AlbumIndexOf(AlbumFileName(F::kClip, k))->index, k);
    EXPECT_EQ(AlbumIndexOf(AlbumFileName(F::kTrack, k))->form, N::kExact);
  }
}

}  // namespace
}  // namespace rovivar
