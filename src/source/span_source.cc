/*
 * Serves a track's bytes out of the longer run that holds it. Both ReadInto and Stream first pass
 * Readable, which throws a faulty entry's reason before anything is read, then fetch through the
 * subclass's ReadRun.
 */
#include "source/span_source.h"

#include <algorithm>
#include <utility>

#include "platform/file.h"

namespace rovivar {

SpanSource::SpanSource(std::string name, std::vector<TrackEntry> tracks)
    : name_(std::move(name)), tracks_(std::move(tracks)) {}

const TrackEntry& SpanSource::Readable(size_t i) const {
  const TrackEntry& track = tracks_.at(i);
  if (track.fault != TrackFault::kNone)
    throw FileError(track.file, track.reason);
  return track;
}

TrackPlace SpanSource::ReadInto(size_t i, const TrackRoom& room) {
  const TrackEntry& track = Readable(i);
  if (track.length > kMaxReadBytes) {
    throw FileError(track.file, "track " + std::to_string(track.number) +
                                    " is too long to hold whole (" +
                                    std::to_string(track.length) + " bytes)");
  }
  problems_ = 0;
  const uint64_t end = track.offset + track.length;
  // Each margin is cut to what the run has: a track at offset 0 gets none before it, so its start
  // is 0 and the offset passed to ReadRun cannot wrap below zero.
  const uint64_t before = std::min<uint64_t>(kTrackMarginBytes, track.offset);
  const uint64_t after =
      std::min<uint64_t>(kTrackMarginBytes, RunSize(i) - end);
  const size_t size = before + track.length + after;
  ReadRun(i, track.offset - before, room(size), size);
  return {size_t(before), size_t(track.length)};
}

void SpanSource::Stream(size_t i, const ChunkSink& chunk) {
  const TrackEntry& track = Readable(i);
  problems_ = 0;
  // A track shorter than a chunk gets a buffer of its own length; an empty one skips the loop, so
  // the sink is not called.
  std::vector<uint8_t> bytes(
      std::min<uint64_t>(kStreamChunkBytes, track.length));
  for (uint64_t done = 0; done < track.length;) {
    const size_t size = std::min<uint64_t>(bytes.size(), track.length - done);
    ReadRun(i, track.offset + done, bytes.data(), size);
    chunk(bytes.data(), size);
    done += size;
  }
}

}  // namespace rovivar
