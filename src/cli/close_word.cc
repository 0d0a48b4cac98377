/*
 * Finds the nearest known word by filling an edit-distance table for each one and keeping the best
 * that passes both limits. Only the typed word is lowercased, so known words must be lowercase to
 * match in full.
 */
#include "cli/close_word.h"

#include <algorithm>

#include "util/letter_case.h"

namespace rovivar {
namespace {

constexpr size_t kMostMistakes = 2;

// Edits from a to b, a swap of two neighbours counting as one.
size_t Mistakes(const std::string& a, const std::string& b) {
  std::vector<std::vector<size_t>> d(a.size() + 1,
                                     std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t wrong = a[i - 1] == b[j - 1] ? 0 : 1;
      // Cell (i, j) holds the edits between the first i letters of a and the first j of b.
      d[i][j] =
          std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + wrong});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::string ClosestWord(const std::string& typed,
                        const std::vector<std::string>& known) {
  const std::string lowered = Lowercase(typed);
  std::string closest;
  size_t fewest = kMostMistakes + 1;
  for (const std::string& word : known) {
    const size_t mistakes = Mistakes(lowered, word);
    // For "make", one mistake passes (2 < 4) but two do not (4 < 4 fails). Ties keep the earlier
    // word.
    if (mistakes < fewest && 2 * mistakes < word.size()) {
      closest = word;
      fewest = mistakes;
    }
  }
  return closest;
}

}  // namespace rovivar
