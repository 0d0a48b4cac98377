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

// A file there already is emptied first, or written over where written
// and kept elsewhere; a missing one is made either way.
TEST(FileTest, AnExistingFileIsEmptiedOrWrittenOver) {
  const struct {
    Existing existing;
    std::vector<uint8_t> after;
  } cases[] = {
      {Existing::kEmptied, {'x', 'y'}},
      {Existing::kWrittenOver, {'x', 'y', '3', '4', '5'}},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const auto there = folder.path() / "there.bin";
    WriteBytes(there, {'1', '2', '3', '4', '5'});
    OutputFile out(there.u8string(), c.existing);
    out.Write("xy");
    out.Close();
    EXPECT_EQ(ReadBytes(there), c.after);

    const auto fresh = folder.path() / "fresh.bin";
    OutputFile made(fresh.u8string(), c.existing);
    made.Write("xy");
    made.Close();
    EXPECT_EQ(ReadBytes(fresh), (std::vector<uint8_t>{'x', 'y'}));
  }
}

}  // namespace
}  // namespace rovivar
