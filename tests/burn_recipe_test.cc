// The burn recipe the documents and check give, held against the bytes:
// cdrdao, reading a made cue sheet, puts on the disc exactly the samples
// the track files hold only when told --swap. Run on the sheet make writes
// here and on one made on Windows, its files renamed as it names them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "album/track_decoder.h"
#include "album_fixture.h"
#include "files/clip_wave.h"
#include "process.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 3;
constexpr size_t kPregapSectors = 150;  // PREGAP 00:02:00
constexpr size_t kFramesPerSector = kSectorBytes / kSampleFrameBytes;

struct Frame {
  int left = 0;
  int right = 0;
  bool operator==(const Frame& other) const {
    return left == other.left && right == other.right;
  }
};

size_t Sectors(uint64_t bytes) {
  return (bytes + kSectorBytes - 1) / kSectorBytes;
}

// The sample frames a disc burned from the picture tracks holds, as a CD
// player takes them: 16-bit little-endian, left then right, each track
// padded to whole sectors and after the first one its pregap's silence.
std::vector<Frame> FramesOf(const std::vector<fs::path>& tracks) {
  std::vector<Frame> frames;
  for (size_t k = 0; k < tracks.size(); ++k) {
    if (k > 0) frames.resize(frames.size() + kPregapSectors * kFramesPerSector);
    const std::vector<uint8_t> bytes = ReadBytes(tracks[k]);
    for (size_t i = 0; i + kSampleFrameBytes <= bytes.size();
         i += kSampleFrameBytes) {
      frames.push_back({int16_t(bytes[i] | bytes[i + 1] << 8),
                        int16_t(bytes[i + 2] | bytes[i + 3] << 8)});
    }
    frames.resize(frames.size() - bytes.size() / kSampleFrameBytes +
                  Sectors(bytes.size()) * kFramesPerSector);
  }
  return frames;
}

// The first `count` sample frames `cdrdao show-data` prints of the cue
// sheet in `folder`, read from a pipe: the rest, hundreds of MB of the
// filler's zeros, is left unread.
std::vector<Frame> ShownFrames(const fs::path& folder, bool swap,
                               size_t count) {
  TempFolder pipe_folder;
  const fs::path pipe = pipe_folder.path() / "show-data";
  EXPECT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Opened for reading first, without waiting, so that cdrdao's opening
  // of it for writing does not wait for a reader.
  const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  EXPECT_GE(fd, 0);
  std::vector<std::string> command = {"cdrdao", "show-data"};
  if (swap) command.push_back("--swap");
  command.push_back("VEDA.cue");
  const pid_t pid = StartProcess(command, folder.string(), pipe.string());
  ::fcntl(fd, F_SETFL, 0);
  std::vector<Frame> frames;
  std::FILE* in = ::fdopen(fd, "r");
  char line[256];
  while (frames.size() < count && std::fgets(line, sizeof line, in)) {
    long index = 0;
    Frame frame;
    if (std::sscanf(line, "%ld: %d %d", &index, &frame.left, &frame.right) !=
        3) {
      ADD_FAILURE() << "not a line of samples: " << line;
      break;
    }
    EXPECT_EQ(size_t(index), frames.size());
    frames.push_back(frame);
  }
  std::fclose(in);
  ::kill(pid, SIGTERM);
  WaitProcess(pid);
  return frames;
}

size_t Differing(const std::vector<Frame>& a, const std::vector<Frame>& b) {
  size_t differing = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    differing += !(a[i] == b[i]);
  }
  return differing;
}

TEST(BurnRecipeTest, CdrdaoWithSwapTakesEverySampleAsTheTrackFilesHoldIt) {
  AlbumFolder album;
  for (int k = 0; k < kPictures; ++k) {
    album.AddPicture(k, ExamplePicture(k));
    album.AddClip(k, EncodeClipWave(SineTone(200 + 150 * k, 3)));
  }
  ASSERT_TRUE(album.Run().finished);

  for (const bool windows : {false, true}) {
    SCOPED_TRACE(windows ? "a cue sheet made on Windows" : "make's cue sheet");
    std::vector<fs::path> tracks;
    for (int k = 0; k <= kPictures; ++k) {
      const fs::path made = album.cd() / (std::to_string(k) + ".bin");
      if (!windows) {
        tracks.push_back(made);
        continue;
      }
      // What check advises for such a sheet here: the files renamed as
      // it names them.
      const fs::path named = album.cd() / (std::to_string(k) + ".BIN");
      fs::rename(made, named);
      tracks.push_back(named);
    }
    if (windows) {
      std::string sheet = album.CueSheet();
      for (size_t at = 0; (at = sheet.find(".bin", at)) != std::string::npos;) {
        sheet.replace(at, 4, ".BIN");
      }
      ASSERT_NE(sheet.find(".BIN BINARY\r\n"), std::string::npos) << sheet;
      std::ofstream(album.cd() / "VEDA.cue", std::ios::binary) << sheet;
    }

    // The filler is all zeros, which no byte order changes: its length is
    // what counts, and cdrdao's size of the disc takes it whole.
    const fs::path filler = tracks.back();
    ASSERT_TRUE(AllZero(filler));
    size_t sectors = 0;
    for (const fs::path& track : tracks) {
      sectors += Sectors(fs::file_size(track));
    }
    sectors += kPictures * kPregapSectors;
    const ProcessResult size =
        RunProcess({"cdrdao", "toc-size", "VEDA.cue"}, album.cd().string());
    ASSERT_EQ(size.exit_code, 0) << size.err;
    EXPECT_EQ(size.out, std::to_string(sectors) + "\n");

    // Every picture track, then the filler's pregap and its first sector.
    tracks.pop_back();
    std::vector<Frame> expected = FramesOf(tracks);
    expected.resize(expected.size() + (kPregapSectors + 1) * kFramesPerSector);

    const std::vector<Frame> swapped =
        ShownFrames(album.cd(), true, expected.size());
    ASSERT_EQ(swapped.size(), expected.size());
    EXPECT_EQ(Differing(swapped, expected), 0u);

    // Without --swap the disc would hold every sample byte-swapped: no
    // picture the player could read.
    const std::vector<Frame> unswapped =
        ShownFrames(album.cd(), false, expected.size());
    ASSERT_EQ(unswapped.size(), expected.size());
    EXPECT_GT(Differing(unswapped, expected), expected.size() / 4);
    EXPECT_FALSE(unswapped[0] == expected[0]);
  }
}

}  // namespace
}  // namespace rovivar
