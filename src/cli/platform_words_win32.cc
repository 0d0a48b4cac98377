/*
 * Gives the Windows build's help for SOURCE, which names no drive, and for --disc.
 */
#include "cli/platform_words.h"

namespace rovivar {

const char kSourceHelp[] =
    "an album's folder (its CD\\VEDA.cue), or the cue sheet that make wrote "
    "there";
const char kDiscHelp[] =
    "read a one-file image as a drive reads a disc: not in the Windows "
    "build, which reads no disc";

}  // namespace rovivar
