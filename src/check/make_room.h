// The room a make of an album takes on the file system of its CD folder,
// against the room left there.
#ifndef ROVIVAR_CHECK_MAKE_ROOM_H_
#define ROVIVAR_CHECK_MAKE_ROOM_H_

#include <cstdint>
#include <optional>

#include "album/album.h"

namespace rovivar {

class FileSystem;

struct MakeRoom {
  // More than CD's files take now, at the run's peak: each file it
  // writes replaces the one of its name as it goes, and a zero tail or
  // filler takes room only where the file system writes lengths out.
  uint64_t needed_bytes = 0;
  uint64_t free_bytes = 0;

  bool Enough() const { return needed_bytes <= free_bytes; }
};

// For a make of `picture_count` pictures. Throws FileError where the file
// system does not tell its room.
MakeRoom RoomForMake(FileSystem& files, const Album& album, int picture_count);

// The same where the room falls short, and none where it is enough: CD's
// files are looked at only where the free room is less than all that the
// make writes.
std::optional<MakeRoom> RoomShortForMake(FileSystem& files, const Album& album,
                                         int picture_count);

}  // namespace rovivar

#endif  // ROVIVAR_CHECK_MAKE_ROOM_H_
