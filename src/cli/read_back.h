// What preview and extract share: the source they read an album back
// from, as the command line names it, and the words for what its tracks
// gave.
#ifndef ROVIVAR_CLI_READ_BACK_H_
#define ROVIVAR_CLI_READ_BACK_H_

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "env/env.h"
#include "files/album_lock.h"
#include "source/track_readback.h"
#include "source/track_reader.h"
#include "source/track_source.h"

namespace rovivar {

struct SourceArguments {
  std::string where;
  bool as_disc = false;
};

// Adds SOURCE (an album, a cue sheet or a drive) and --disc to `command`.
void AddSourceOptions(CLI::App& command, SourceArguments& arguments);

// The album SOURCE names, when it names a folder and is not read as a
// disc.
std::optional<Album> SourceAlbum(const Env& env,
                                 const SourceArguments& arguments);

// Takes the shared lock of the album SOURCE names, if it names one, for
// rovivar-cli's `command`; null, having said why, when it cannot
// (HoldAlbum).
std::unique_ptr<AlbumLock> HoldSource(const Env& env,
                                      const SourceArguments& arguments,
                                      const std::string& command);

// Opens the source with `reader`; throws FileError.
std::unique_ptr<TrackSource> OpenSource(const TrackReader& reader,
                                        const SourceArguments& arguments);

// Says what went wrong with each track that gave no picture, and which
// pictures only a majority of frames decided. Returns whether every
// picture track gave its picture.
bool ReportTracks(const std::vector<TrackReport>& reports);

// When no track of the source named `source` can be read (AnyTrackRead),
// says so as an error and names each track with why; returns whether it
// did.
bool ReportNoTrackRead(const std::string& source,
                       const std::vector<TrackReport>& reports);

// Names each track whose reading from a drive needed corrections.
void ReportCorrections(const std::vector<TrackReport>& reports);

// Says, for each track not read back exactly (ReadBackExactly), what of
// it was lost: as errors when nothing is written for that, else, with
// `written`, as warnings that say what Files got instead. Returns how many
// tracks lost something.
size_t ReportLosses(const std::vector<TrackReport>& reports, bool written);

// How many of the tracks read are picture tracks, the filler left out.
size_t PictureTracks(const std::vector<TrackReport>& reports);

}  // namespace rovivar

#endif  // ROVIVAR_CLI_READ_BACK_H_
