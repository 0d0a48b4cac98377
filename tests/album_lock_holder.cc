// Holds an album's lock until it is killed, as another command would, for
// the tests of the commands it keeps out:
//   album_lock_holder ALBUM read|change PROGRAM COMMAND
// It prints "held" once it holds the lock.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "album/album.h"
#include "files/album_lock.h"
#include "platform/file_system.h"

int main(int argc, char** argv) {
  using namespace rovivar;
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s ALBUM read|change PROGRAM COMMAND\n",
                 argv[0]);
    return 2;
  }
  const Album album(argv[1]);
  const AlbumAccess access = std::string(argv[2]) == "read"
                                 ? AlbumAccess::kRead
                                 : AlbumAccess::kChange;
  const AlbumLockAttempt attempt =
      LockAlbum(PlatformFileSystem(), album, access, {argv[3], argv[4]});
  if (!attempt.lock) {
    std::fprintf(stderr, "%s\n",
                 BusyWords(album.folder(), *attempt.holder).c_str());
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  for (;;) pause();
}
