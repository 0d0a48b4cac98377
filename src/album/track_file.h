// The track writer: a picture track's frames laid out in memory and
// written with their zero tail (the format is album/track_format.h's),
// and the zero-filled filler track that ends the album.
#ifndef ROVIVAR_ALBUM_TRACK_FILE_H_
#define ROVIVAR_ALBUM_TRACK_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "album/album.h"
#include "album/track_format.h"

namespace rovivar {

class FileSystem;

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

// What make writes for one track, in memory: the track's picture and
// samples and the frames laid out from them. A run writes every track
// from one; check lays out in one what make would write now.
struct TrackWorkspace {
  PictureBytes picture{};
  SampleBuffer samples{};
  TrackLayout layout;
};

// Writes CD/k.bin, over an earlier file of that name. Track k's samples
// (LoadTrackSamples) are loaded into `track` before the file is opened,
// and the picture Files/k.bmp once frame 1's lead-in is on disk, so a
// picture that fails leaves the file begun with that lead-in, the rest as
// it was. The zero tail is the file's length set, as a copy of the file
// would make it: sparse where the file system allows.
void WriteTrackFile(FileSystem& files, const Album& album, int track_index,
                    TrackWorkspace& track);

// Lays out in `track` the frames WriteTrackFile would write for track k
// now, from the same files. Throws FileError where they do not load.
void LayOutTrack(FileSystem& files, const Album& album, int track_index,
                 TrackWorkspace& track);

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
