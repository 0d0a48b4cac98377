#include "util/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace rovivar {
namespace {

// A comma before every third digit from the right, never first, and the
// sign kept before them.
TEST(NumberTextTest, CountsSetTheirThousandsApart) {
  const struct {
    int64_t n;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1'000, "1,000"},
      {44'100, "44,100"},
      {787'220, "787,220"},
      {1'000'000, "1,000,000"},
      {-1'000, "-1,000"},
      {-999, "-999"},
      {INT64_MAX, "9,223,372,036,854,775,807"},
  };
  for (const auto& c : cases) EXPECT_EQ(Count(c.n), c.text) << c.n;
}

TEST(NumberTextTest, SecondsAreWrittenWithoutTrailingZeros) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{6, "6"},
               {1.5, "1.5"},
               {0.0226984126, "0.0226984"},
               {1e300, "1e+300"},
               {0, "0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Seconds(c.seconds), c.text) << c.seconds;
  }
}

}  // namespace
}  // namespace rovivar
