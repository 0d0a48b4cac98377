// The track sources as check and preview call them on Windows: the
// sources themselves, linked into the program, which need no library
// beyond the system's.
#include "source/track_source.h"

namespace rovivar {

std::unique_ptr<TrackSource> OpenCueSheet(const std::string& cue_path) {
  return NewCueSheetSource(cue_path);
}

std::unique_ptr<TrackSource> OpenDisc(const std::string& device) {
  return NewDiscSource(device);
}

std::unique_ptr<TrackSource> OpenTrackSource(const std::string& where) {
  return NewTrackSource(where);
}

}  // namespace rovivar
