#include <gtest/gtest.h>

#include "album/album.h"
#include "platform/file.h"

namespace rovivar {
namespace {

// The folder is joined as it is: at the root of a drive its own
// separator stays, and two stand in a row.
TEST(AlbumPathsTest, FolderJoinedAsItIs) {
  if (kPathSeparator == '\\') {
    EXPECT_EQ(PicturePath("D:\\", 3), "D:\\\\Files\\3.bmp");
    EXPECT_EQ(ClipPath("C:\\Album", 0), "C:\\Album\\Files\\0.wav");
    EXPECT_EQ(TrackPath("C:\\Album", 97), "C:\\Album\\CD\\97.bin");
    EXPECT_EQ(CueSheetPath("D:\\"), "D:\\\\CD\\VEDA.cue");
  } else {
    EXPECT_EQ(PicturePath("/", 3), "//Files/3.bmp");
    EXPECT_EQ(ClipPath("/srv/album", 0), "/srv/album/Files/0.wav");
    EXPECT_EQ(TrackPath("/srv/album", 97), "/srv/album/CD/97.bin");
    EXPECT_EQ(CueSheetPath("."), "./CD/VEDA.cue");
  }
}

}  // namespace
}  // namespace rovivar
