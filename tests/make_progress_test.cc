/*
 * Runs one whole make into a temporary file and checks the text that MakeProgress writes there
 * through a ProgressLine. Shown calls the steps in order: probing, scan finished, each track
 * begun, then finished unless told not to. The tests compare the string it returns, in full or by
 * searching in it.
 */
#include "cli/make_progress.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace rovivar {
namespace {

// What a run of `pictures` pictures shows, as plain lines or on one line.
std::string Shown(bool one_line, int pictures, bool finish = true) {
  std::FILE* out = std::tmpfile();
  {
    // Both objects end with this block, before the file is measured, so text written by a
    // destructor would count too.
    ProgressLine line(out, one_line);
    MakeProgress progress(line);
    // Two pictures give Probing(0), Probing(1) and Probing(2), but 98 pictures stop at
    // Probing(97).
    for (int n = 0; n <= pictures && n < 98; ++n) progress.Probing(n);
    progress.ScanFinished(pictures);
    for (int k = 0; k < pictures; ++k) progress.TrackBegun(k, pictures);
    if (finish) progress.Finished();
  }
  std::string shown(size_t(std::ftell(out)), '\0');
  std::rewind(out);
  const size_t got = std::fread(shown.data(), 1, shown.size(), out);
  std::fclose(out);
  shown.resize(got);
  return shown;
}

TEST(MakeProgressTest, PlainLinesOrOneTerminalLine) {
  EXPECT_EQ(Shown(false, 2),
            "rovivar-cli: found 2 pictures\n"
            "rovivar-cli: track 1 of 2\n"
            "rovivar-cli: track 2 of 2\n"
            "rovivar-cli: done\n");
  EXPECT_EQ(Shown(false, 0),
            "rovivar-cli: found 0 pictures\nrovivar-cli: done\n");
  EXPECT_EQ(Shown(false, 1, false),
            "rovivar-cli: found 1 picture\nrovivar-cli: track 1 of 1\n");

  const std::string line = Shown(true, 2);
  // The first newline is also the last character, so the whole run stays on one line.
  EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
  EXPECT_NE(line.find("\rrovivar-cli: scanning: found 1 picture\033[K"),
            std::string::npos);
  EXPECT_NE(line.find("\rrovivar-cli: track 2 of 2\033[K"), std::string::npos);
  EXPECT_NE(line.find("\rrovivar-cli: done\033[K\n"), std::string::npos);
}

TEST(MakeProgressTest, AFullAlbumCountsAllNinetyEightPictures) {
  const std::string lines = Shown(false, 98);
  // A match at 0 means that none of the 98 probes printed a plain line first.
  EXPECT_EQ(lines.find("rovivar-cli: found 98 pictures\n"), 0u) << lines;
  EXPECT_NE(lines.find("rovivar-cli: track 98 of 98\nrovivar-cli: done\n"),
            std::string::npos);
  EXPECT_EQ(lines.find("97 pictures"), std::string::npos);
}

}  // namespace
}  // namespace rovivar
