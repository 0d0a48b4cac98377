// What make confirms before it writes a byte into CD, so that an album it
// cannot make whole leaves the image there as it was: Files as check
// sees it, every picture loaded as the run will load it, every clip
// opened, and room for the whole image on CD's file system.
#ifndef ROVIVAR_CHECK_MAKE_CHECK_H_
#define ROVIVAR_CHECK_MAKE_CHECK_H_

#include "album/album.h"
#include "check/files_check.h"
#include "env/env.h"

namespace rovivar {

// `album`, its folder in the form FolderForm gives. Reads each picture and
// a clip's header, and of CD its file system's room, and its files' sizes
// only where that room is tight. An error among the findings means that make
// refuses the album. Throws FileError where that file system does not tell its
// room.
FilesCheck CheckBeforeMaking(const Env& env, const Album& album);

}  // namespace rovivar

#endif  // ROVIVAR_CHECK_MAKE_CHECK_H_
