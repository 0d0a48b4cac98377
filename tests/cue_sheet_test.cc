/*
 * Compares cue sheet text with literal expectations, first entry by entry through CueEntry, then
 * as the sheet an AlbumFolder run writes. Both tests pass the expected text through
 * OnThisPlatform, so the literals can stay in one spelling.
 */
#include "album/cue_sheet.h"

#include <gtest/gtest.h>

#include "album_fixture.h"

namespace rovivar {
namespace {

// Where file names ignore case the entries name "k.BIN", as the format
// has it; elsewhere the file as it is created.
std::string OnThisPlatform(std::string sheet) {
  // Where case matters the flag ends the loop at once and the sheet stays as it is. Otherwise each
  // hit turns into ".BIN", which the search no longer matches, so resuming at the same place still
  // moves on.
  for (size_t at = 0;
       kFileNamesIgnoreCase &&
       (at = sheet.find(".bin BINARY", at)) != std::string::npos;) {
    sheet.replace(at, 4, ".BIN");
  }
  return sheet;
}

// Entry k describes track k + 1 in two digits: 0 gives TRACK 01, the only case here without a
// PREGAP, 9 gives TRACK 10 and 98 gives TRACK 99.
TEST(CueSheetTest, EntryLines) {
  const struct {
    int k;
    const char* entry;
  } cases[] = {
      {0, "FILE 0.bin BINARY\r\nTRACK 01 AUDIO\r\nINDEX 01 00:00:00\r\n"},
      {1,
       "FILE 1.bin BINARY\r\nTRACK 02 AUDIO\r\nPREGAP 00:02:00\r\n"
       "INDEX 01 00:00:00\r\n"},
      {8,
       "FILE 8.bin BINARY\r\nTRACK 09 AUDIO\r\nPREGAP 00:02:00\r\n"
       "INDEX 01 00:00:00\r\n"},
      {9,
       "FILE 9.bin BINARY\r\nTRACK 10 AUDIO\r\nPREGAP 00:02:00\r\n"
       "INDEX 01 00:00:00\r\n"},
      {98,
       "FILE 98.bin BINARY\r\nTRACK 99 AUDIO\r\nPREGAP 00:02:00\r\n"
       "INDEX 01 00:00:00\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CueEntry(c.k), OnThisPlatform(c.entry)) << c.k;
  }
}

// n pictures give n + 1 entries, so an empty album still has 0.bin.
TEST(CueSheetTest, WholeSheetForAlbums) {
  const struct {
    int pictures;
    const char* sheet;
  } cases[] = {
      {0, "FILE 0.bin BINARY\r\nTRACK 01 AUDIO\r\nINDEX 01 00:00:00\r\n"},
      {1,
       "FILE 0.bin BINARY\r\nTRACK 01 AUDIO\r\nINDEX 01 00:00:00\r\n"
       "FILE 1.bin BINARY\r\nTRACK 02 AUDIO\r\nPREGAP 00:02:00\r\n"
       "INDEX 01 00:00:00\r\n"},
      {3,
       "FILE 0.bin BINARY\r\nTRACK 01 AUDIO\r\nINDEX 01 00:00:00\r\n"
       "FILE 1.bin BINARY\r\nTRACK 02 AUDIO\r\nPREGAP 00:02:00\r\n"
       "INDEX 01 00:00:00\r\n"
       "FILE 2.bin BINARY\r\nTRACK 03 AUDIO\r\nPREGAP 00:02:00\r\n"
       "INDEX 01 00:00:00\r\n"
       "FILE 3.bin BINARY\r\nTRACK 04 AUDIO\r\nPREGAP 00:02:00\r\n"
       "INDEX 01 00:00:00\r\n"},
  };
  for (const auto& c : cases) {
    AlbumFolder album;
    // An earlier, longer sheet leaves nothing behind.
    WriteBytes(album.cd() / "VEDA.cue", std::vector<uint8_t>(5'000, 'x'));
    album.AddPictures(c.pictures);
    ASSERT_TRUE(album.Run().finished);
    EXPECT_EQ(album.CueSheet(), OnThisPlatform(c.sheet))
        << c.pictures << " pictures";
  }
}

}  // namespace
}  // namespace rovivar
