// album_floor ALBUM: the least a make of ALBUM must do, for the benchmark
// to measure make against: reads each picture whole and the part of its
// clip a track carries, and writes track files and a filler of make's
// sizes, in make's calls (the frames written over an earlier track, the
// zero tail and the filler lengths set), with no layout, no check and no
// progress.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "album/album.h"
#include "album/cue_sheet.h"
#include "album/track_file.h"

namespace {

constexpr size_t kPictureFileBytes = 19'254;  // the common 54-byte header

bool ReadStart(const std::string& path, std::vector<uint8_t>& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool read_all = pread(fd, bytes.data(), bytes.size(), 0) >= 0;
  return close(fd) == 0 && read_all;
}

// Writes `frames` and sets the length to `size`; a picture track is
// written over an earlier file, whose bytes past the frames are cut off
// first, as make writes it.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& frames,
               off_t size, bool written_over) {
  const int fd =
      open(path.c_str(),
           O_WRONLY | O_CREAT | (written_over ? 0 : O_TRUNC) | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool written =
      (frames.empty() ||
       write(fd, frames.data(), frames.size()) == ssize_t(frames.size())) &&
      (!written_over || ftruncate(fd, off_t(frames.size())) == 0) &&
      ftruncate(fd, size) == 0;
  return close(fd) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: album_floor ALBUM\n");
    return 2;
  }
  const std::string album = argv[1];
  std::vector<uint8_t> picture(kPictureFileBytes);
  std::vector<uint8_t> clip(rovivar::kTrackSamples);
  // Not zeros, which a copy could take for a hole.
  const std::vector<uint8_t> frames(rovivar::kFramesBytes,
                                    rovivar::kLeadInMarker);
  std::string cue;
  int k = 0;
  for (; k < rovivar::kMaxPictures &&
         ReadStart(rovivar::Album(album).PicturePath(k), picture);
       ++k) {
    ReadStart(rovivar::Album(album).ClipPath(k), clip);
    cue += rovivar::CueEntry(k);
    if (!WriteFile(rovivar::Album(album).TrackPath(k), frames,
                   off_t(rovivar::kTrackBytes), true)) {
      std::perror("album_floor");
      return 1;
    }
  }
  cue += rovivar::CueEntry(k);
  const std::vector<uint8_t> text(cue.begin(), cue.end());
  if (!WriteFile(rovivar::Album(album).TrackPath(k), {},
                 off_t(rovivar::FillerSize(k - 1)), false) ||
      !WriteFile(rovivar::Album(album).CueSheetPath(), text, off_t(text.size()),
                 false)) {
    std::perror("album_floor");
    return 1;
  }
  return 0;
}
