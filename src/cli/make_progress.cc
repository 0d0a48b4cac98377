/*
 * Turns an album run's events into words on one ProgressLine: the running scan count is transient,
 * while the scan's result, each track and the end are shown.
 */
#include "cli/make_progress.h"

#include <string>

namespace rovivar {
namespace {

std::string Found(int pictures) {
  return "found " + std::to_string(pictures) +
         (pictures == 1 ? " picture" : " pictures");
}

}  // namespace

void MakeProgress::Probing(int found) {
  line_.Transient("scanning: " + Found(found));
}

void MakeProgress::ScanFinished(int picture_count) {
  line_.Show(Found(picture_count));
}

void MakeProgress::TrackBegun(int track_index, int picture_count) {
  // Indexes start at 0: index 0 of 5 reads "track 1 of 5".
  line_.Show("track " + std::to_string(track_index + 1) + " of " +
             std::to_string(picture_count));
}

void MakeProgress::Finished() { line_.Show("done"); }

}  // namespace rovivar
