#include "album/track_file.h"

#include <algorithm>
#include <cstring>

#include "album/picture_loader.h"
#include "album/sample_loader.h"
#include "album/zero_bytes.h"
#include "platform/file.h"

namespace rovivar {
namespace {

// The word that holds the bytes of a group in their order, whatever the
// machine's byte order.
uint32_t GroupWord(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
  const uint8_t bytes[kGroupBytes] = {b0, b1, b2, b3};
  uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Where a group's sample, its last byte, lies in its word.
int SampleShift() { return GroupWord(0, 0, 0, 1) == 1 ? 0 : 24; }

uint32_t* MarkerGroups(uint32_t* out, size_t count, uint8_t marker) {
  return std::fill_n(out, count, GroupWord(marker, marker, marker, 0));
}

// Groups are laid out in blocks of this many, each read whole before it
// is stored: a loop simple enough for the compiler to do a block in a few
// wide steps.
constexpr size_t kBlockGroups = 16;

// `count` groups of `frame` with the samples from `sample` on in them.
void AddSamples(uint32_t* out, const uint32_t* frame, const uint8_t* sample,
                size_t count) {
  const int shift = SampleShift();
  size_t g = 0;
  for (; g + kBlockGroups <= count; g += kBlockGroups) {
    uint32_t block[kBlockGroups];
    for (size_t i = 0; i < kBlockGroups; ++i) {
      block[i] = frame[g + i] | uint32_t(sample[g + i]) << shift;
    }
    std::memcpy(out + g, block, sizeof block);
  }
  for (; g < count; ++g) out[g] = frame[g] | uint32_t(sample[g]) << shift;
}

}  // namespace

TrackLayout::TrackLayout()
    : groups_(kFramesBytes / kGroupBytes, 0), frame_(kFrameGroups, 0) {}

void TrackLayout::LayOutLeadIn(const SampleBuffer& samples) {
  MarkerGroups(frame_.data(), kLeadInGroups, kLeadInMarker);
  AddSamples(groups_.data(), frame_.data(), samples.data(), kLeadInGroups);
}

// Frames differ only in their samples: the markers and the picture are
// laid out once, and each frame is that with its samples added.
void TrackLayout::LayOutFrames(const PictureBytes& picture,
                               const SampleBuffer& samples) {
  uint32_t* group = MarkerGroups(frame_.data(), kLeadInGroups, kLeadInMarker);
  for (size_t j = 0; j < kPictureGroups; ++j) {
    *group++ = GroupWord(picture[2 * j], picture[2 * j + 1], kPictureMarker, 0);
  }
  MarkerGroups(group, kLeadOutGroups, kLeadOutMarker);
  for (size_t f = 0; f < kFramesPerTrack; ++f) {
    AddSamples(groups_.data() + f * kFrameGroups, frame_.data(),
               samples.data() + f * kFrameGroups, kFrameGroups);
  }
}

namespace {

// Loads Files/k.bmp into `track` and lays out all 60 frames of it and of
// the samples already there.
void LayOutWithPicture(FileSystem& files, const Album& album, int track_index,
                       TrackWorkspace& track) {
  LoadPicture(files, album, track_index, track.picture);
  track.layout.LayOutFrames(track.picture, track.samples);
}

}  // namespace

void WriteTrackFile(FileSystem& files, const Album& album, int track_index,
                    TrackWorkspace& track) {
  LoadTrackSamples(files, album, track_index, track.samples);
  // An earlier image's track is written over, not emptied first: it keeps
  // its disk blocks, which giving back and taking anew would cost more
  // than the writing itself.
  OutputFile file(files, album.TrackPath(track_index), Existing::kWrittenOver);
  track.layout.LayOutLeadIn(track.samples);
  file.Write(track.layout.data(), kLeadInBytes);
  LayOutWithPicture(files, album, track_index, track);
  file.Write(track.layout.data() + kLeadInBytes, kFramesBytes - kLeadInBytes);
  // Whatever the earlier file held past the frames goes; then the tail.
  file.SetSize(kFramesBytes);
  file.SetSize(kTrackBytes);
  file.Close();
}

void LayOutTrack(FileSystem& files, const Album& album, int track_index,
                 TrackWorkspace& track) {
  LoadTrackSamples(files, album, track_index, track.samples);
  LayOutWithPicture(files, album, track_index, track);
}

bool IsTrackFileOf(const TrackLayout& layout, const uint8_t* bytes,
                   uint64_t size) {
  return size == kTrackBytes &&
         std::memcmp(bytes, layout.data(), kFramesBytes) == 0 &&
         FirstNonzero(bytes + kFramesBytes, kZeroTailBytes) == kZeroTailBytes;
}

int32_t FillerSize(int last_index) {
  return 315'000'000 - static_cast<int32_t>(last_index) * 769'000;
}

void WriteFillerTrack(FileSystem& files, const Album& album, int index,
                      int last_index) {
  OutputFile file(files, album.TrackPath(index));
  file.SetSize(static_cast<uint64_t>(FillerSize(last_index)));
  file.Close();
}

}  // namespace rovivar
