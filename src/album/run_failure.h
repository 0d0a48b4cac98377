// The message a failed run ends with, the same in the window's message box
// and on the command line.
#ifndef ROVIVAR_ALBUM_RUN_FAILURE_H_
#define ROVIVAR_ALBUM_RUN_FAILURE_H_

#include <string>

#include "album/album_run.h"

namespace rovivar {

// "Processing ended unexpectedly at k.bmp", k the track the run was making
// and empty when it failed before its first.
std::string RunFailureMessage(const AlbumOutcome& outcome);

}  // namespace rovivar

#endif  // ROVIVAR_ALBUM_RUN_FAILURE_H_
