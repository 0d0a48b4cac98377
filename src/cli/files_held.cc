/*
 * Words two messages about numbered files that an album's Files already holds: why they are not
 * replaced, and which ones stay beside a new set. Both take their clause on numbers with leading
 * zeros from NotRead.
 */
#include "cli/files_held.h"

#include "album/album.h"
#include "cli/console.h"

namespace rovivar {
namespace {

// The album's Files, named with the platform's separator.
std::string FilesFolder(const std::string& album) {
  return Album(album).files_folder();
}

std::string NotRead(const std::vector<std::string>& padded) {
  return ListedNames(padded) +
         ", which make does not read (numbers written with leading zeros)";
}

}  // namespace

std::string NotReplacedWithoutForce(const std::string& album,
                                    const NumberedFiles& present) {
  std::vector<std::string> all = present.set;
  all.insert(all.end(), present.padded.begin(), present.padded.end());
  std::string text = FilesFolder(album) + " already holds pictures or clips (" +
                     ListedNames(all) + "); --force replaces them all";
  // The clause before this one says that --force replaces them all, which is not so for the padded
  // names.
  if (!present.padded.empty()) text += " but " + NotRead(present.padded);
  return text;
}

std::string PaddedNamesKept(const std::string& album,
                            const std::vector<std::string>& padded) {
  return FilesFolder(album) + " keeps " + NotRead(padded);
}

}  // namespace rovivar
