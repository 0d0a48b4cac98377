#include "check/make_room.h"

#include <algorithm>
#include <string>

#include "album/cue_sheet.h"
#include "album/track_file.h"
#include "album/track_format.h"
#include "platform/file_system.h"

namespace rovivar {
namespace {

// The room a run has taken so far, against what CD's files took before
// it, and the most it took at any time.
class RoomCount {
 public:
  RoomCount(FileSystem& files, uint64_t block_bytes)
      : files_(files), block_bytes_(std::max<uint64_t>(block_bytes, 1)) {}

  // The file at `path` emptied, then `bytes` taken by its new content,
  // in whole blocks.
  void Replace(const std::string& path, uint64_t bytes) {
    const FileStatus status = files_.Probe(path);
    if (status.type == FileType::kFile) taken_ -= int64_t(status.disk_bytes);
    taken_ += int64_t((bytes + block_bytes_ - 1) / block_bytes_ * block_bytes_);
    peak_ = std::max(peak_, taken_);
  }

  uint64_t peak() const { return uint64_t(peak_); }

 private:
  FileSystem& files_;
  const uint64_t block_bytes_;
  int64_t taken_ = 0;
  int64_t peak_ = 0;
};

}  // namespace

MakeRoom RoomForMake(FileSystem& files, const Album& album, int picture_count) {
  const Room room = files.RoomIn(album.cd_folder());
  uint64_t cue_bytes = 0;
  for (int k = 0; k <= picture_count; ++k) cue_bytes += CueEntry(k).size();
  // In the order the run writes them: the sheet, the tracks, the filler.
  RoomCount count(files, room.block_bytes);
  count.Replace(album.CueSheetPath(), cue_bytes);
  const uint64_t track_bytes = room.sparse ? kFramesBytes : kTrackBytes;
  for (int k = 0; k < picture_count; ++k) {
    count.Replace(album.TrackPath(k), track_bytes);
  }
  count.Replace(album.TrackPath(picture_count),
                room.sparse ? 0 : uint64_t(FillerSize(picture_count - 1)));
  MakeRoom make;
  make.needed_bytes = count.peak();
  make.free_bytes = room.free_bytes;
  return make;
}

}  // namespace rovivar
