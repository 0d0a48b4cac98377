/*
 * Checks the progress display by what a whole run leaves in a file, as plain lines or as a single
 * terminal line drawn over.
 */
#include "app/cli_progress.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace rovivar {
namespace {

std::string Shown(bool terminal, const std::vector<std::string>& texts) {
  std::FILE* out = std::tmpfile();
  CliProgress progress(out, terminal);
  for (const std::string& text : texts) progress.Show(text);
  progress.End();
  // The position after End is the length written, so it is taken before the rewind.
  std::string shown(size_t(std::ftell(out)), '\0');
  std::rewind(out);
  const size_t got = std::fread(shown.data(), 1, shown.size(), out);
  std::fclose(out);
  shown.resize(got);
  return shown;
}

TEST(CliProgressTest, PlainLinesOrOneTerminalLine) {
  // The count climbs to 2 while scanning, then starts again at 0 for the tracks: the second " 0"
  // shows as track 1 of 2.
  const std::vector<std::string> two = {" 0", " 1", " 2", " 0", " 1", "Done!"};
  EXPECT_EQ(Shown(false, two),
            "found 2 pictures\ntrack 1 of 2\ntrack 2 of 2\ndone\n");
  EXPECT_EQ(Shown(false, {" 0", "Done!"}), "found 0 pictures\ndone\n");
  EXPECT_EQ(Shown(false, {" 0", " 1"}), "");  // failed before the tracks

  const std::string line = Shown(true, two);
  EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
  EXPECT_NE(line.find("\rtrack 2 of 2\033[K"), std::string::npos);
  EXPECT_NE(line.find("\rscanning: found 1 picture\033[K"), std::string::npos);
}

}  // namespace
}  // namespace rovivar
