/*
 * Takes an album's lock for a command and turns every outcome into an owned lock or null, with the
 * reason for null already told. A FileError and a lock held elsewhere both end that way, so
 * callers test only the pointer.
 */
#include "cli/album_hold.h"

#include "cli/console.h"
#include "platform/file.h"

namespace rovivar {

LockOwner CliOwner(const std::string& command) {
  return {kProgramName, command};
}

std::unique_ptr<AlbumLock> HoldAlbum(const Env& env, const Album& album,
                                     AlbumAccess access,
                                     const std::string& command) {
  AlbumLockAttempt attempt;
  try {
    attempt = LockAlbum(env.files, album, access, CliOwner(command));
  } catch (const FileError& error) {
    Message(command + " did not start: the lock of " + album.folder() +
            " cannot be taken\n" + error.what());
    return nullptr;
  }
  if (attempt.holder) Message(BusyWords(album.folder(), *attempt.holder));
  return std::move(attempt.lock);
}

}  // namespace rovivar
