// How rovivar-cli's commands take an album's lock: for as long as they
// read or change it, or not at all, saying who holds it.
#ifndef ROVIVAR_CLI_ALBUM_HOLD_H_
#define ROVIVAR_CLI_ALBUM_HOLD_H_

#include <memory>
#include <string>

#include "album/album.h"
#include "env/env.h"
#include "files/album_lock.h"

namespace rovivar {

// Who rovivar-cli's `command` is, as a lock's record names it.
LockOwner CliOwner(const std::string& command);

// Takes `album`'s lock for `access` as `command`. When another holds it,
// or the lock cannot be taken, says so and returns null: the command is
// to end with kExitFailed, having changed nothing.
std::unique_ptr<AlbumLock> HoldAlbum(const Env& env, const Album& album,
                                     AlbumAccess access,
                                     const std::string& command);

}  // namespace rovivar

#endif  // ROVIVAR_CLI_ALBUM_HOLD_H_
