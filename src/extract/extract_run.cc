#include "extract/extract_run.h"

#include "files/album_files.h"
#include "files/picture_bitmap.h"

namespace rovivar {

ExtractOutcome ExtractAlbum(TrackSource& source, const std::string& album,
                            bool force) {
  ExtractOutcome outcome;
  if (!force) {
    outcome.present = NumberedFiles(album);
    if (!outcome.present.empty()) return outcome;
  }
  std::vector<AlbumEntry> entries;
  outcome.tracks = ReadBackTracks(source, [&](const TrackReport& report,
                                              const DecodedTrack& decoded) {
    if (report.problem != ReadBackProblem::kNone) return;
    entries.push_back(
        {EncodePictureBitmap(decoded.picture),
         std::vector<uint8_t>(decoded.samples.begin(), decoded.samples.end())});
  });
  if (!AllPicturesRead(outcome.tracks)) return outcome;
  ReplaceAlbumFiles(album, entries);
  outcome.written = true;
  return outcome;
}

}  // namespace rovivar
