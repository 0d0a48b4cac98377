// Which of a few known words a mistyped one was meant to be, for a hint
// such as "did you mean check?".
#ifndef ROVIVAR_CLI_CLOSE_WORD_H_
#define ROVIVAR_CLI_CLOSE_WORD_H_

#include <string>
#include <vector>

namespace rovivar {

// The word of `known` that `typed` is closest to, letter case aside, by
// the letters typed wrong, left out, added or swapped with the next: at
// most two, and fewer than half the known word's letters, so that a short
// word is not taken for any other. Empty when none is that close.
std::string ClosestWord(const std::string& typed,
                        const std::vector<std::string>& known);

}  // namespace rovivar

#endif  // ROVIVAR_CLI_CLOSE_WORD_H_
