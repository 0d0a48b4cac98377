// Track files: 60 frames that each carry the whole picture between two
// runs of marker bytes, a sound sample in every fourth byte, then a zero
// tail; and the zero-filled filler track that ends the album.
#ifndef ROVIVAR_ALBUM_TRACK_FILE_H_
#define ROVIVAR_ALBUM_TRACK_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "album/album.h"

namespace rovivar {

class FileSystem;

// A frame is groups of 4 bytes, the fourth byte of each a sample.
constexpr size_t kGroupBytes = 4;
constexpr size_t kLeadInGroups = 670;
constexpr size_t kPictureGroups = kPictureSize / 2;
constexpr size_t kLeadOutGroups = 670;
constexpr size_t kFrameGroups = kLeadInGroups + kPictureGroups + kLeadOutGroups;
constexpr size_t kFrameBytes = kFrameGroups * kGroupBytes;
constexpr size_t kLeadInBytes = kLeadInGroups * kGroupBytes;
constexpr size_t kFramesPerTrack = 60;
constexpr size_t kFramesBytes = kFramesPerTrack * kFrameBytes;
constexpr size_t kZeroTailBytes = 81'620;
constexpr size_t kTrackBytes = kFramesBytes + kZeroTailBytes;

constexpr uint8_t kLeadInMarker = 0xE1;
constexpr uint8_t kPictureMarker = 0x5A;
constexpr uint8_t kLeadOutMarker = 0xD2;

static_assert(kFrameBytes == 11'760);
static_assert(kTrackBytes == 787'220);
static_assert(kFramesPerTrack * kFrameGroups == kTrackSamples);

// The frames of one track file, laid out in memory to be written whole.
// One buffer serves every track of a run.
class TrackLayout {
 public:
  TrackLayout();
  // Frame 1's lead-in alone, which goes to disk before the picture is read.
  void LayOutLeadIn(const SampleBuffer& samples);
  // All 60 frames.
  void LayOutFrames(const PictureBytes& picture, const SampleBuffer& samples);
  const uint8_t* data() const {
    return reinterpret_cast<const uint8_t*>(groups_.data());
  }

 private:
  // One word a group, holding the group's four bytes in their order.
  std::vector<uint32_t> groups_;
  // A frame's groups with their samples' bytes 0: every frame but for
  // its samples, which is laid out once a track.
  std::vector<uint32_t> frame_;
};

// Writes CD/k.bin, over an earlier file of that name. The picture
// Files/k.bmp is loaded into `picture` once frame 1's lead-in is on disk,
// so a picture that fails leaves the file begun with that lead-in, the
// rest as it was. The zero tail is the file's length set, as a copy of
// the file would make it: sparse where the file system allows.
void WriteTrackFile(FileSystem& files, const Album& album, int track_index,
                    PictureBytes& picture, const SampleBuffer& samples,
                    TrackLayout& layout);

// Whether the `size` bytes at `bytes`, a whole file, are what
// WriteTrackFile writes after laying out `layout`'s frames: those frames,
// then the zero tail.
bool IsTrackFileOf(const TrackLayout& layout, const uint8_t* bytes,
                   uint64_t size);

// The filler's size: 315,000,000 bytes after one picture, 769,000 fewer
// for every further one (LastIndex is the last picture's index, -1 when
// there is none).
int32_t FillerSize(int last_index);

// Writes CD/index.bin, all zero and FillerSize(last_index) bytes long.
void WriteFillerTrack(FileSystem& files, const Album& album, int index,
                      int last_index);

}  // namespace rovivar

#endif  // ROVIVAR_ALBUM_TRACK_FILE_H_
