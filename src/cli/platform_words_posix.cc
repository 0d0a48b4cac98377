/*
 * Gives the POSIX build's help for SOURCE, which may be a drive, and --disc.
 */
#include "cli/platform_words.h"

namespace rovivar {

const char kSourceHelp[] =
    "an album's folder (its CD/VEDA.cue), a cue sheet, or a drive such as "
    "/dev/cdrom";
const char kDiscHelp[] =
    "read a cue sheet's one-file image as a drive reads a disc";

}  // namespace rovivar
