#include "util/letter_case.h"

#include <gtest/gtest.h>

namespace rovivar {
namespace {

// Only ASCII letters match across case: bytes of other letters, digits
// and signs must be the same, and so must the lengths.
TEST(LetterCaseTest, NamesMatchInAnyCaseOfAsciiLetters) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"0.BIN", "0.bin", true}, {"VEDA.cue", "veda.CUE", true},
      {"", "", true},           {"0.bin", "0.bin ", false},
      {"0.bin", "0.bi", false}, {"1.bin", "7.bin", false},
      {"[", "{", false},        {"\xc3\x89", "\xc3\xa9", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameIgnoringCase(c.a, c.b), c.same) << c.a << " " << c.b;
  }
  EXPECT_EQ(Lowercase("Full.JPG \xc3\x89"), "full.jpg \xc3\x89");
}

}  // namespace
}  // namespace rovivar
