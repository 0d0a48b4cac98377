// The track reader over the sources linked into the program itself: the
// Windows build's, and the tests'.
#ifndef ROVIVAR_SOURCE_LINKED_TRACK_READER_H_
#define ROVIVAR_SOURCE_LINKED_TRACK_READER_H_

#include <memory>
#include <string>

#include "source/track_reader.h"

namespace rovivar {

class FileSystem;

// Its sources read through `files`.
class LinkedTrackReader : public TrackReader {
 public:
  explicit LinkedTrackReader(FileSystem& files) : files_(files) {}

  std::unique_ptr<TrackSource> OpenCueSheet(
      const std::string& cue_path) const override;
  std::unique_ptr<TrackSource> OpenDisc(
      const std::string& device) const override;
  std::unique_ptr<TrackSource> OpenTrackSource(
      const std::string& where) const override;

 private:
  FileSystem& files_;
};

}  // namespace rovivar

#endif  // ROVIVAR_SOURCE_LINKED_TRACK_READER_H_
