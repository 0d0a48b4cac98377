// An album read back from a track source, one track at a time: the
// picture and the samples each picture track carries, as the disc will
// show and play them, or why a track gives none. The filler is never read.
#ifndef ROVIVAR_SOURCE_TRACK_READBACK_H_
#define ROVIVAR_SOURCE_TRACK_READBACK_H_

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "album/track_decoder.h"
#include "source/track_source.h"

namespace rovivar {

enum class ReadBackProblem {
  kNone,
  kUnreadable,        // the source does not give its bytes: `reason`
  kNotAPictureTrack,  // no frames, or all zero before the last track
  kTooLong,           // longer than a picture track can be, yet not last
  kPictureUndecided,  // frames, but no majority decides the whole picture
};

// What one track gave.
struct TrackReport {
  size_t index = 0;  // its place in the source: Files/index.bmp in an album
  int number = 0;    // its number on the disc, 1 for the first
  std::string file;  // the file or the device it is read from
  // The album's last track: its filler, when it is not a picture track.
  bool filler = false;
  ReadBackProblem problem = ReadBackProblem::kNone;
  std::string reason;  // kUnreadable: the source's reason
  uint64_t bytes = 0;  // how long the track read is, when it was read
  // What the decoder made of the bytes, when they were read.
  TrackContent content = TrackContent::kNoFrames;
  TrackSummary summary;
  int read_problems = 0;  // what a disc's reads got past
  // What of the sound did not come back exactly: samples whose bytes the
  // source lacks (they read as silence), and frames whose bytes show
  // damage (wrong markers, or a picture off the majority's), whose samples
  // are as read but may be wrong.
  size_t samples_missing = 0;
  int frames_damaged = 0;
};

// A picture track's report, and what it decodes to: the picture is the
// disc's when report.problem is kNone, the samples whenever
// decoded.content is kFrames.
using TrackSink =
    std::function<void(const TrackReport& report, const DecodedTrack& decoded)>;

// Reads and decodes the source's tracks in order, handing each picture
// track to `sink` before the next is read. The last track is taken for the
// filler, unread, when it is too long to read whole or its file is
// faulty (its report keeps the fault), and when it reads as all zero.
// Returns every track's report, the filler's too.
std::vector<TrackReport> ReadBackTracks(TrackSource& source,
                                        const TrackSink& sink);

// True when any track was read, or is the filler and its file is there to
// read: a source of which no track can be read is no album, while one of
// no picture but its filler is the image of an empty one.
bool AnyTrackRead(const std::vector<TrackReport>& reports);

// True when no picture track has a problem; the filler's do not count,
// since no picture or sound comes from it.
bool AllPicturesRead(const std::vector<TrackReport>& reports);

// True when the track gave its picture and every sample as made; always
// for the filler.
bool ReadBackExactly(const TrackReport& report);

}  // namespace rovivar

#endif  // ROVIVAR_SOURCE_TRACK_READBACK_H_
