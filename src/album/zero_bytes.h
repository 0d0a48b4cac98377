// Runs of zero bytes, as a track's zero tail and the filler are: where
// the first nonzero byte lies, in memory or in a stream.
#ifndef ROVIVAR_ALBUM_ZERO_BYTES_H_
#define ROVIVAR_ALBUM_ZERO_BYTES_H_

#include <cstddef>
#include <cstdint>
#include <optional>

namespace rovivar {

// The index of the first nonzero byte in data[0, size), or size when
// there is none.
size_t FirstNonzero(const uint8_t* data, size_t size);

// Follows a track too large to hold, the filler, given chunk by chunk in
// order: its length and where it first holds a nonzero byte. A source
// streams the track into Add, e.g.
//   ZeroScan scan;
//   source.Stream(i, [&](const uint8_t* d, size_t n) { scan.Add(d, n); });
// and the caller compares scan.length() with the size it expects. Once a
// nonzero byte is seen, later chunks are only counted.
class ZeroScan {
 public:
  void Add(const uint8_t* data, size_t size);
  uint64_t length() const { return length_; }
  // The offset of the first nonzero byte; none while all is zero.
  std::optional<uint64_t> first_nonzero() const { return first_nonzero_; }

 private:
  uint64_t length_ = 0;
  std::optional<uint64_t> first_nonzero_;
};

}  // namespace rovivar

#endif  // ROVIVAR_ALBUM_ZERO_BYTES_H_
