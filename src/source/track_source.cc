// Which source a place names: an album folder, a drive or a cue sheet.
#include "source/track_source.h"

#include <filesystem>

#include "album/album.h"

namespace rovivar {

std::unique_ptr<TrackSource> OpenTrackSource(const std::string& where) {
  namespace fs = std::filesystem;
  std::error_code error;  // a place that is not there is the cue sheet's
                          // to report
  const fs::file_status status = fs::status(fs::u8path(where), error);
  if (fs::is_directory(status)) return OpenCueSheet(CueSheetPath(where));
  if (fs::is_block_file(status)) return OpenDisc(where);
  return OpenCueSheet(where);
}

}  // namespace rovivar
