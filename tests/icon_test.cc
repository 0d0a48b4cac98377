#include "window/icon.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "album_fixture.h"
#include "util/little_endian.h"

namespace rovivar {
namespace {

// The `count` bytes at `at`, which must lie within `bytes`.
uint32_t Little(const std::vector<uint8_t>& bytes, size_t at, int count) {
  if (at + size_t(count) > bytes.size())
    throw std::out_of_range("past the end");
  return DecodeLittleEndian(bytes.data() + at, count);
}

TEST(IconTest, ResourceIconIsTheDrawnOne) {
  // The Windows build takes src/app/rovivar.ico; rovivar-make-icon makes
  // it anew whenever the drawing changes.
  EXPECT_EQ(ReadBytes(ROVIVAR_SOURCE_DIR "/src/app/rovivar.ico"),
            EncodeProgramIcon());
}

TEST(IconTest, ProgramIconHoldsEachSizeWindowsAsksFor) {
  constexpr int kSizes[] = {16, 32, 48, 256};
  const std::vector<uint8_t> icon = EncodeProgramIcon();
  ASSERT_EQ(Little(icon, 2, 2), 1u) << "an icon";
  ASSERT_EQ(Little(icon, 4, 2), 4u) << "images";
  size_t end_of_last = 6 + 16 * 4;
  for (int i = 0; i < 4; ++i) {
    const int size = kSizes[i];
    const size_t entry = 6 + 16 * size_t(i);
    SCOPED_TRACE(size);
    // The directory's byte for 256 is 0.
    EXPECT_EQ(Little(icon, entry, 1), uint32_t(size % 256));
    EXPECT_EQ(Little(icon, entry + 1, 1), uint32_t(size % 256));
    EXPECT_EQ(Little(icon, entry + 6, 2), 32u) << "bits a pixel";
    const uint32_t bytes = Little(icon, entry + 8, 4);
    const uint32_t offset = Little(icon, entry + 12, 4);
    // One after another, none cut off by the end of the file.
    EXPECT_EQ(offset, end_of_last);
    ASSERT_LE(size_t(offset) + bytes, icon.size());
    end_of_last = offset + bytes;
    // The bitmap's own header: its colours and its mask, one above the
    // other, and the colours and mask it says it holds.
    EXPECT_EQ(Little(icon, offset + 4, 4), uint32_t(size));
    EXPECT_EQ(Little(icon, offset + 8, 4), uint32_t(2 * size));
    const uint32_t mask_row = (uint32_t(size) + 31) / 32 * 4;
    EXPECT_EQ(bytes, 40 + uint32_t(size) * (size * 4 + mask_row));
  }
  EXPECT_EQ(end_of_last, icon.size());
}

TEST(IconTest, DiscOnATransparentGround) {
  for (int size : {16, 32, 48, 256}) {
    const std::vector<uint8_t> rgba = IconPixels(size);
    ASSERT_EQ(rgba.size(), size_t(size * size * 4));
    EXPECT_EQ(rgba[3], 0) << "corner";
    const size_t middle_left = (size_t(size / 2) * size + size / 16) * 4;
    EXPECT_GT(rgba[middle_left + 3], 0) << "rim";
  }
}

}  // namespace
}  // namespace rovivar
