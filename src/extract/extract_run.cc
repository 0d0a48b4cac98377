/*
 * Decodes the tracks into memory first and changes the album's Files only at the end, once the
 * reports show that enough was read. The outcome is filled along the way, so an early return still
 * tells how far the run got.
 */
#include "extract/extract_run.h"

#include <algorithm>
#include <utility>

#include "files/album_files.h"
#include "files/picture_bitmap.h"

namespace rovivar {

std::optional<std::vector<uint8_t>> ClipOfSamples(const SampleBuffer& samples) {
  // Also true of an empty buffer, which thus gives no clip.
  if (std::all_of(samples.begin(), samples.end(),
                  [](uint8_t sample) { return sample == kSilence; })) {
    return std::nullopt;
  }
  return std::vector<uint8_t>(samples.begin(), samples.end());
}

ExtractOutcome ExtractAlbum(FileSystem& files, TrackSource& source,
                            const Album& album, const ExtractOptions& options) {
  ExtractOutcome outcome;
  NumberedFiles present = ListNumberedFiles(files, album);
  if (!options.force && !present.empty()) {
    outcome.present = std::move(present);
    return outcome;
  }
  outcome.kept = present.padded;
  std::vector<AlbumEntry> entries;
  outcome.tracks = ReadBackTracks(
      source, [&](const TrackReport& report, const DecodedTrack& decoded) {
        AlbumEntry entry;
        if (report.problem == ReadBackProblem::kNone) {
          entry.bitmap = EncodePictureBitmap(decoded.picture);
          ++outcome.pictures;
        }
        if (decoded.content == TrackContent::kFrames) {
          entry.wave = ClipOfSamples(decoded.samples);
          outcome.clips += entry.wave.has_value();
        }
        // Pushed even when empty, because the position becomes the file's number: with entry 1
        // empty, the next is still 2.bmp.
        entries.push_back(std::move(entry));
      });
  const bool exact = std::all_of(outcome.tracks.begin(), outcome.tracks.end(),
                                 ReadBackExactly);
  const bool anything = outcome.pictures + outcome.clips > 0;
  if (!AnyTrackRead(outcome.tracks) ||
      (!exact && !(options.partial && anything))) {
    // The counts tell what Files holds, not what was decoded; the track reports stay.
    outcome.pictures = outcome.clips = 0;
    return outcome;
  }
  ReplaceAlbumFiles(files, album, entries);
  outcome.written = true;
  return outcome;
}

}  // namespace rovivar
