/*
 * Groups whole numbers by hand and leaves seconds to snprintf.
 */
#include "util/number_text.h"

#include <cstdio>

namespace rovivar {

std::string Count(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  // Works from the right: 1234567 becomes 1234,567, then 1,234,567.
  for (size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
  return (n < 0 ? "-" : "") + digits;
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", seconds);
  return text;
}

}  // namespace rovivar
