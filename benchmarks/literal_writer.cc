/*
 * Writes an album's track and filler files with one system call a byte, so the benchmark has a
 * slowest case to compare with. A track interleaves sound samples with marker and picture bytes,
 * while the filler is mostly seeked over.
 */
#include "literal_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace rovivar {
namespace {

int Open(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) throw std::runtime_error(path + ": " + std::strerror(errno));
  return fd;
}

void Put(int fd, int byte) {
  const unsigned char b = static_cast<unsigned char>(byte);
  if (::write(fd, &b, 1) != 1) throw std::runtime_error(std::strerror(errno));
}

// End of file and errors both give -1, which no byte can equal.
int Get(int fd) {
  unsigned char b;
  return ::read(fd, &b, 1) == 1 ? b : -1;
}

// Once v is replaced it is at most 15, below each later t, so one step applies: 200 passes 192 and
// gives 12, while 16 gives 0.
int Level(int v) {
  if (v <= 16) v = 0;
  for (int t = 240; t >= 16; t -= 16) {
    if (v > t) v = t / 16;
  }
  return v;
}

}  // namespace

void WriteTrackLiterally(const std::string& folder, int k) {
  const std::string name = std::to_string(k);
  // 128 is silence in unsigned 8-bit sound, so a missing or short clip leaves the rest silent.
  std::vector<int> samples(500'001, 128);
  const int clip =
      ::open((folder + "/Files/" + name + ".wav").c_str(), O_RDONLY);
  if (clip >= 0) {
    for (int n = 0, b; n < 499'999 && (b = Get(clip)) >= 0; ++n) samples[n] = b;
    ::close(clip);
  }
  std::vector<int> picture(3'200, 0);
  const int track = Open(folder + "/CD/" + name + ".bin", O_WRONLY | O_CREAT);
  int s = 0;
  for (int f = 1; f <= 60; ++f) {
    for (int g = 0; g < 670; ++g) {
      Put(track, 0xE1), Put(track, 0xE1), Put(track, 0xE1);
      Put(track, samples[s++]);
    }
    if (f == 1) {
      const int bmp = Open(folder + "/Files/" + name + ".bmp", O_RDONLY);
      // Stops one byte short of the pixels after a 54-byte header, so each third byte read is a
      // green one.
      for (int i = 0; i < 53; ++i) Get(bmp);
      std::vector<int> row(40);
      for (int j = 3'200, c = 0; j >= 1; --j) {
        Get(bmp), Get(bmp);
        const int a = Get(bmp);
        Get(bmp), Get(bmp);
        const int b = Get(bmp);
        row[c++] = 16 * Level(a) + Level(b);
        if (c == 40) {
          c = 0;
          // Rows are stored from the last upwards, since the bitmap's first row is the bottom one.
          for (int i = 0; i < 40; ++i) picture[j - 1 + i] = row[i];
        }
      }
      ::close(bmp);
    }
    for (int j = 0; j < 1'600; ++j) {
      Put(track, picture[2 * j]), Put(track, picture[2 * j + 1]);
      Put(track, 0x5A), Put(track, samples[s++]);
    }
    for (int g = 0; g < 670; ++g) {
      Put(track, 0xD2), Put(track, 0xD2), Put(track, 0xD2);
      Put(track, samples[s++]);
    }
  }
  for (int i = 0; i < 81'620; ++i) Put(track, 0);
  ::close(track);
}

void WriteFillerLiterally(const std::string& folder, int last_index) {
  const int size = 315'000'000 - last_index * 769'000;
  const int filler =
      Open(folder + "/CD/" + std::to_string(last_index + 1) + ".bin",
           O_WRONLY | O_CREAT);
  ::lseek(filler, size - 1, SEEK_SET);
  // One byte at the end sets the whole length; for last_index 97 that is 240,407,000 bytes.
  Put(filler, 0);
  ::close(filler);
}

}  // namespace rovivar
