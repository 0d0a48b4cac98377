// One command at a time on an album: an advisory lock on a file in the
// album's folder, shared by the commands that read the album and held
// alone by one that changes it, with a record of who holds it for those
// it keeps out. The system lets the lock go when its process ends, so a
// killed run never leaves the album locked.
#ifndef ROVIVAR_FILES_ALBUM_LOCK_H_
#define ROVIVAR_FILES_ALBUM_LOCK_H_

#include <memory>
#include <optional>
#include <string>

#include "album/album.h"

namespace rovivar {

class FileLock;
class FileSystem;
class MadeFolders;

// The lock file's name in the album's folder, beside Files and CD, so
// that replacing Files leaves it where it is.
constexpr char kAlbumLockName[] = ".rovivar-lock";

enum class AlbumAccess {
  kRead,    // shared with other readers; a missing album needs no lock
  kChange,  // alone; a missing album needs no lock
  kCreate,  // alone, the album's folder made first where missing
};

// Who takes a lock: the program and its command, as the record names
// them ("rovivar-cli", "make").
struct LockOwner {
  std::string program;
  std::string command;
};

// Who holds an album, as far as its record tells: a record cut short, or
// of an older form, leaves parts unknown.
struct AlbumHolder {
  enum class Doing { kUnknown, kReading, kChanging };
  LockOwner owner;            // empty where not told
  unsigned long process = 0;  // 0 where not told
  Doing doing = Doing::kUnknown;
};

// Why a command leaves the album in `folder` alone: "ALBUM is being changed
// by rovivar-cli make (process 4711)".
std::string BusyWords(const std::string& folder, const AlbumHolder& holder);

// The album's lock, held while this lives.
class AlbumLock {
 public:
  // Holds nothing: for a source that is no album, or an album not there.
  AlbumLock();
  AlbumLock(std::unique_ptr<FileLock> lock, std::unique_ptr<MadeFolders> made);
  // Lets the lock go. Where it made the album's folder and the run left it
  // empty, it takes its lock file and the folder away again.
  ~AlbumLock();
  AlbumLock(const AlbumLock&) = delete;
  AlbumLock& operator=(const AlbumLock&) = delete;

 private:
  std::unique_ptr<FileLock> lock_;
  std::unique_ptr<MadeFolders> made_;
};

// The lock, or who holds the album when another does.
struct AlbumLockAttempt {
  std::unique_ptr<AlbumLock> lock;
  std::optional<AlbumHolder> holder;
};

// Takes `album`'s lock for `access` at once, or says who holds it,
// recording `owner` and this process as its holder. Throws FileError
// when the lock file cannot be made or locked.
AlbumLockAttempt LockAlbum(FileSystem& files, const Album& album,
                           AlbumAccess access, const LockOwner& owner);

}  // namespace rovivar

#endif  // ROVIVAR_FILES_ALBUM_LOCK_H_
