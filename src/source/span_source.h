// What the cue sheet and disc sources share: every track is a stretch of
// a longer run of bytes, its file or the whole disc, read with the margins
// that run has around it, or streamed alone.
#ifndef ROVIVAR_SOURCE_SPAN_SOURCE_H_
#define ROVIVAR_SOURCE_SPAN_SOURCE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "source/track_source.h"

namespace rovivar {

class SpanSource : public TrackSource {
 public:
  const std::string& name() const override { return name_; }
  const std::vector<TrackEntry>& tracks() const override { return tracks_; }
  TrackPlace ReadInto(size_t i, const TrackRoom& room) override;
  void Stream(size_t i, const ChunkSink& chunk) override;
  int read_problems() const override { return problems_; }

 protected:
  SpanSource(std::string name, std::vector<TrackEntry> tracks);

  // How many bytes the run holding track i has.
  virtual uint64_t RunSize(size_t i) const = 0;
  // Fills `bytes` with the run's bytes from `offset` on, all `size` of
  // them, which lie within RunSize(i). Throws FileError.
  virtual void ReadRun(size_t i, uint64_t offset, uint8_t* bytes,
                       size_t size) = 0;

  // Counted by a disc's reads; set to 0 as each Read or Stream begins.
  int problems_ = 0;

 private:
  // The entry, or its fault thrown as a FileError.
  const TrackEntry& Readable(size_t i) const;

  std::string name_;
  std::vector<TrackEntry> tracks_;
};

}  // namespace rovivar

#endif  // ROVIVAR_SOURCE_SPAN_SOURCE_H_
