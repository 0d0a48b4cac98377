/*
 * Words what is said of numbered files already in an album's Files; both messages share one phrase
 * for names with leading zeros.
 */
#include "cli/files_held.h"

#include "cli/console.h"

namespace rovivar {
namespace {

std::string NotRead(const std::vector<std::string>& padded) {
  return ListedNames(padded) +
         ", which make does not read (numbers written with leading zeros)";
}

}  // namespace

std::string NotReplacedWithoutForce(const std::string& album,
                                    const NumberedFiles& present) {
  // The set goes first, so ListedNames cuts padded names before it: 0.bmp and 02.bmp read "(0.bmp,
  // 02.bmp); --force replaces them all but 02.bmp, ...".
  std::vector<std::string> all = present.set;
  all.insert(all.end(), present.padded.begin(), present.padded.end());
  std::string text = album + "/Files already holds pictures or clips (" +
                     ListedNames(all) + "); --force replaces them all";
  if (!present.padded.empty()) text += " but " + NotRead(present.padded);
  return text;
}

std::string PaddedNamesKept(const std::string& album,
                            const std::vector<std::string>& padded) {
  return album + "/Files keeps " + NotRead(padded);
}

}  // namespace rovivar
