// An album's Files written back from its tracks: each picture as prepare
// writes pictures and each track's samples byte for byte as its clip, so
// that make of the new album gives the very image the tracks came from.
#ifndef ROVIVAR_EXTRACT_EXTRACT_RUN_H_
#define ROVIVAR_EXTRACT_EXTRACT_RUN_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "album/album.h"
#include "files/album_files.h"
#include "source/track_readback.h"
#include "source/track_source.h"

namespace rovivar {

class FileSystem;

struct ExtractOptions {
  // Replace the numbered pictures and clips album/Files holds already.
  bool force = false;
  // Write what was read back even when some of it was lost.
  bool partial = false;
};

struct ExtractOutcome {
  // The numbered pictures and clips album/Files holds already when not
  // forced to replace them; nothing was then read or written.
  NumberedFiles present;
  // Forced, the padded names Files keeps (ListNumberedFiles).
  std::vector<std::string> kept;
  // Every track read, in order (see ReadBackTracks).
  std::vector<TrackReport> tracks;
  // Whether album/Files now holds the extracted set, and how many
  // pictures and clips it holds.
  bool written = false;
  size_t pictures = 0;
  size_t clips = 0;
};

// The clip that makes a track carry `samples`: none when they are all
// silence, since make fills a track without clip with silence; else the
// samples as they are. A track made from a wave file carries its header as
// its first samples, so the clip is that wave again, followed by silence
// where it was shorter than the track.
std::optional<std::vector<uint8_t>> ClipOfSamples(const SampleBuffer& samples);

// Reads every picture track of `source` and makes album/Files hold k.bmp
// (EncodePictureBitmap) and k.wav (ClipOfSamples) for each, all or
// nothing, beside an empty CD where there was none. Nothing is written
// when no track of the source can be read (AnyTrackRead), nor when a track is
// not read back exactly (ReadBackExactly), unless `partial`: then each picture
// that was decided and each track's sound as far as it was read (silence where
// bytes were missing) are written, as long as there is any. Without `force` an
// album whose Files holds numbered pictures or clips is left alone; with it,
// its padded names stay. Throws FileError when Files cannot be listed or
// written; it is then as it was.
ExtractOutcome ExtractAlbum(FileSystem& files, TrackSource& source,
                            const Album& album, const ExtractOptions& options);

}  // namespace rovivar

#endif  // ROVIVAR_EXTRACT_EXTRACT_RUN_H_
