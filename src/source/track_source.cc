// Which source a place names: an album folder, a drive or a cue sheet.
#include "source/track_source.h"

#include "album/album.h"
#include "platform/file_system.h"

namespace rovivar {

std::unique_ptr<TrackSource> NewTrackSource(FileSystem& files,
                                            const std::string& where) {
  // A place that is not there is the cue sheet's to report.
  const FileType type = files.Probe(where).type;
  if (type == FileType::kFolder) {
    return NewCueSheetSource(files, Album(where).CueSheetPath());
  }
  if (type == FileType::kDevice) return NewDiscSource(files, where);
  return NewCueSheetSource(files, where);
}

}  // namespace rovivar
