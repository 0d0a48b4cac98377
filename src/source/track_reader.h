// How the programs open track sources: a reader the environment holds,
// the sources linked in or, on Linux, the reader module's.
#ifndef ROVIVAR_SOURCE_TRACK_READER_H_
#define ROVIVAR_SOURCE_TRACK_READER_H_

#include <memory>
#include <string>

#include "source/track_source.h"

namespace rovivar {

// Each call opens as NewCueSheetSource, NewDiscSource and NewTrackSource
// do, and throws the same FileErrors. Calls may come from many threads.
class TrackReader {
 public:
  virtual ~TrackReader() = default;

  virtual std::unique_ptr<TrackSource> OpenCueSheet(
      const std::string& cue_path) const = 0;
  virtual std::unique_ptr<TrackSource> OpenDisc(
      const std::string& device) const = 0;
  virtual std::unique_ptr<TrackSource> OpenTrackSource(
      const std::string& where) const = 0;
};

}  // namespace rovivar

#endif  // ROVIVAR_SOURCE_TRACK_READER_H_
