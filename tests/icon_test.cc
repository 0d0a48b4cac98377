#include "window/icon.h"

#include <gtest/gtest.h>

#include "album_fixture.h"

namespace rovivar {
namespace {

TEST(IconTest, ResourceIconIsTheDrawnOne) {
  // The Windows build takes src/app/rovivar.ico; rovivar-make-icon makes
  // it anew whenever the drawing changes.
  EXPECT_EQ(ReadBytes(ROVIVAR_SOURCE_DIR "/src/app/rovivar.ico"),
            EncodeIcon({32, 16}));
}

TEST(IconTest, DiscOnATransparentGround) {
  for (int size : {16, 32}) {
    const std::vector<uint8_t> rgba = IconPixels(size);
    ASSERT_EQ(rgba.size(), size_t(size * size * 4));
    EXPECT_EQ(rgba[3], 0) << "corner";
    const size_t middle_left = (size_t(size / 2) * size + 1) * 4;
    EXPECT_GT(rgba[middle_left + 3], 0) << "rim";
  }
}

}  // namespace
}  // namespace rovivar
