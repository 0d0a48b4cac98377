// The file layer behaves the same on every platform it is built for (this
// suite also runs as the Windows build's, under Wine).
#include "platform/file.h"

#include <gtest/gtest.h>

#include "album_fixture.h"

namespace rovivar {
namespace {

TEST(FileTest, SetSizeKeepsTheWritePositionAndCloseTwiceIsHarmless) {
  TempFolder folder;
  const std::string path = (folder.path() / "out.bin").u8string();
  OutputFile out(path);
  out.Write("abc");
  out.SetSize(10);  // a hole of zeros after "abc"
  out.Write("de");  // lands at 3, not at 10
  out.SetSize(6);   // cuts the last zeros again
  out.Close();
  out.Close();
  EXPECT_EQ(ReadBytes(folder.path() / "out.bin"),
            (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e', 0}));

  InputFile in(path);
  uint8_t byte = 0;
  EXPECT_EQ(in.ReadAt(4, &byte, 1), 1u);
  EXPECT_EQ(byte, 'e');
  in.Close();
  in.Close();
}

}  // namespace
}  // namespace rovivar
