/*
 * Hands each open call, with the reader's file system, to the factory function for that kind of
 * source.
 */
#include "source/linked_track_reader.h"

namespace rovivar {

std::unique_ptr<TrackSource> LinkedTrackReader::OpenCueSheet(
    const std::string& cue_path) const {
  // The source keeps this reference for later reads, so the file system must outlive it.
  return NewCueSheetSource(files_, cue_path);
}

std::unique_ptr<TrackSource> LinkedTrackReader::OpenDisc(
    const std::string& device) const {
  return NewDiscSource(files_, device);
}

std::unique_ptr<TrackSource> LinkedTrackReader::OpenTrackSource(
    const std::string& where) const {
  return NewTrackSource(files_, where);
}

}  // namespace rovivar
