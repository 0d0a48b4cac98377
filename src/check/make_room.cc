#include "check/make_room.h"

#include <algorithm>
#include <string>
#include <vector>

#include "album/cue_sheet.h"
#include "album/track_file.h"
#include "album/track_format.h"
#include "platform/file_system.h"

namespace rovivar {
namespace {

// A file a make writes, and the room its new content takes.
struct Write {
  std::string path;
  uint64_t bytes;
};

// In the order the run writes them: the sheet, the tracks, the filler;
// each in whole blocks.
std::vector<Write> Writes(const Room& room, const Album& album,
                          int picture_count) {
  const uint64_t block = std::max<uint64_t>(room.block_bytes, 1);
  const auto in_blocks = [block](uint64_t bytes) {
    return (bytes + block - 1) / block * block;
  };
  uint64_t cue_bytes = 0;
  for (int k = 0; k <= picture_count; ++k) cue_bytes += CueEntry(k).size();
  std::vector<Write> writes = {{album.CueSheetPath(), in_blocks(cue_bytes)}};
  const uint64_t track_bytes =
      in_blocks(room.sparse ? kFramesBytes : kTrackBytes);
  for (int k = 0; k < picture_count; ++k) {
    writes.push_back({album.TrackPath(k), track_bytes});
  }
  writes.push_back(
      {album.TrackPath(picture_count),
       room.sparse ? 0 : in_blocks(uint64_t(FillerSize(picture_count - 1)))});
  return writes;
}

// The most room the writes take at any time beyond what CD's files take
// now: each file is emptied before its new content goes in.
uint64_t Peak(FileSystem& files, const std::vector<Write>& writes) {
  int64_t taken = 0;
  int64_t peak = 0;
  for (const Write& write : writes) {
    const FileStatus status = files.Probe(write.path);
    if (status.type == FileType::kFile) taken -= int64_t(status.disk_bytes);
    taken += int64_t(write.bytes);
    peak = std::max(peak, taken);
  }
  return uint64_t(peak);
}

}  // namespace

MakeRoom RoomForMake(FileSystem& files, const Album& album, int picture_count) {
  const Room room = files.RoomIn(album.cd_folder());
  return {Peak(files, Writes(room, album, picture_count)), room.free_bytes};
}

std::optional<MakeRoom> RoomShortForMake(FileSystem& files, const Album& album,
                                         int picture_count) {
  const Room room = files.RoomIn(album.cd_folder());
  const std::vector<Write> writes = Writes(room, album, picture_count);
  // Room for all of it, none of CD's files freed, is the common case, and
  // needs no look at them.
  uint64_t all_bytes = 0;
  for (const Write& write : writes) all_bytes += write.bytes;
  if (all_bytes <= room.free_bytes) return std::nullopt;
  const MakeRoom make = {Peak(files, writes), room.free_bytes};
  if (make.Enough()) return std::nullopt;
  return make;
}

}  // namespace rovivar
