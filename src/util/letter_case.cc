/*
 * Folds case one byte at a time through Lower, both to compare names and to copy text.
 */
#include "util/letter_case.h"

#include <algorithm>
#include <cctype>

namespace rovivar {
namespace {

// A negative char handed to tolower is undefined, hence the cast.
char Lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), Lower);
  return text;
}

}  // namespace rovivar
