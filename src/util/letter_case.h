// Letter case in names and words the programs match without regard to
// it: ASCII letters only, as in the album's file names and the options.
#ifndef ROVIVAR_UTIL_LETTER_CASE_H_
#define ROVIVAR_UTIL_LETTER_CASE_H_

#include <string>

namespace rovivar {

// Whether two names differ at most in the letter case of ASCII letters.
bool SameIgnoringCase(const std::string& a, const std::string& b);

// `text` with its ASCII capitals made small; other bytes as they are.
std::string Lowercase(std::string text);

}  // namespace rovivar

#endif  // ROVIVAR_UTIL_LETTER_CASE_H_
