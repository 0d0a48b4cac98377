// What prepare and extract say of the pictures and clips an album's Files
// holds before they write a new set there.
#ifndef ROVIVAR_CLI_FILES_HELD_H_
#define ROVIVAR_CLI_FILES_HELD_H_

#include <string>
#include <vector>

#include "files/album_files.h"

namespace rovivar {

// Why a command without --force leaves `album`'s Files as it is.
std::string NotReplacedWithoutForce(const std::string& album,
                                    const NumberedFiles& present);

// That `album`'s Files keeps `padded` beside the new set.
std::string PaddedNamesKept(const std::string& album,
                            const std::vector<std::string>& padded);

}  // namespace rovivar

#endif  // ROVIVAR_CLI_FILES_HELD_H_
