// make's look ahead, run as rovivar-cli runs it but over a file system
// that fails where a test tells it to: what it refuses before it writes,
// what it says when it fails later, and check's words for the image such
// a failure leaves.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "album/album.h"
#include "album/track_file.h"
#include "album/track_format.h"
#include "album_fixture.h"
#include "cli/cli_main.h"
#include "module_env.h"
#include "platform/faulty_file_system.h"
#include "util/number_text.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

constexpr char kFull[] = "No space left on device";

struct Output {
  int exit_code;
  std::string out;
  std::string err;
};

// rovivar-cli's command line `args` over `files`.
Output Cli(FileSystem& files, const std::vector<std::string>& args) {
  const ModuleEnv modules(files);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int exit_code = CliMain(modules.env(), args);
  const std::string err = testing::internal::GetCapturedStderr();
  return {exit_code, testing::internal::GetCapturedStdout(), err};
}

bool HasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// Every file in CD by name, with all its bytes folded into a sum that
// any changed byte changes: the filler is too long to keep.
std::map<std::string, std::string> Image(const fs::path& cd) {
  std::map<std::string, std::string> image;
  for (const fs::directory_entry& entry : fs::directory_iterator(cd)) {
    std::ifstream in(entry.path(), std::ios::binary);
    uint64_t sum = 14'695'981'039'346'656'037u;  // FNV-1a, a word at a time
    std::vector<uint64_t> block(1 << 13);
    while (in.read(reinterpret_cast<char*>(block.data()),
                   std::streamsize(block.size() * sizeof(uint64_t))) ||
           in.gcount() > 0) {
      const size_t read = size_t(in.gcount());
      const size_t words = (read + sizeof(uint64_t) - 1) / sizeof(uint64_t);
      // A last part word is summed with zeros after its bytes.
      std::memset(reinterpret_cast<char*>(block.data()) + read, 0,
                  words * sizeof(uint64_t) - read);
      for (size_t i = 0; i < words; ++i) {
        sum = (sum ^ block[i]) * 1'099'511'628'211u;
      }
    }
    image[entry.path().filename().string()] =
        std::to_string(fs::file_size(entry.path())) + " " + std::to_string(sum);
  }
  return image;
}

// `bytes` in the whole blocks a file of them takes in the temporary
// folder, where the albums are.
uint64_t InBlocks(uint64_t bytes) {
  static const uint64_t block = [] {
    struct statvfs st;
    if (statvfs(fs::temp_directory_path().c_str(), &st) != 0) {
      throw std::runtime_error("the temporary folder's blocks are unknown");
    }
    return uint64_t(st.f_frsize);
  }();
  return (bytes + block - 1) / block * block;
}

// What the tail of a track takes where lengths are written out, a track
// having been written with a hole there.
uint64_t TailWrittenOut() {
  return InBlocks(kTrackBytes) - InBlocks(kFramesBytes);
}

// check's words for a make that needs `needed` bytes where `free` are.
std::string NeedsRoom(uint64_t needed, uint64_t free) {
  return "make needs " + Count(int64_t(needed)) +
         " bytes more than CD's files take now, and " + Count(int64_t(free)) +
         " are free (free " + Count(int64_t(needed - free)) +
         " bytes, then run make again)";
}

std::string NoRoom(uint64_t needed, uint64_t free) {
  return "error: CD: not enough room on its disk, so make would stop when "
         "the disk is full; " +
         NeedsRoom(needed, free);
}

BitmapRecipe OfBits(uint16_t bits) {
  BitmapRecipe recipe;
  recipe.bits_per_pixel = bits;
  return recipe;
}

// An album of five pictures, a clip for picture 1, and its image in CD.
void MakeGoodImage(AlbumFolder& album) {
  album.AddPictures(5);
  album.AddClip(1, std::vector<uint8_t>(100, kSilence));
  ASSERT_TRUE(album.Run().finished);
}

// What make cannot finish, it does not begin: over a good image, each
// refusal names what it found and leaves every byte of CD as it was.
TEST(MakeCheckTest, RefusesBeforeWritingWhatItCouldNotFinish) {
  const struct {
    const char* what;
    std::function<void(AlbumFolder&, FaultyFileSystem&)> change;
    std::string error;
  } cases[] = {
      {"a 32-bit bitmap",
       [](AlbumFolder& a, FaultyFileSystem&) { a.AddPicture(3, OfBits(32)); },
       "error: Files/3.bmp: not an uncompressed 24-bit 80 x 80 bitmap, so "
       "make refuses the album (run prepare to convert it)"},
      {"a 4-bit bitmap",
       [](AlbumFolder& a, FaultyFileSystem&) { a.AddPicture(3, OfBits(4)); },
       "error: Files/3.bmp: not an uncompressed 24-bit 80 x 80 bitmap, so "
       "make refuses the album (run prepare to convert it)"},
      {"a picture cut short",
       [](AlbumFolder& a, FaultyFileSystem&) {
         fs::resize_file(a.files() / "3.bmp", 10'000);
       },
       "error: Files/3.bmp: ends before its last pixel, so make refuses the "
       "album (run prepare to convert it)"},
      {"a clip that does not open",
       [](AlbumFolder&, FaultyFileSystem& faulty) {
         faulty.Add({FaultAt::kOpenForReading, "Files/1.wav",
                     "Permission denied", FileError::Kind::kNotRead});
       },
       "error: Files/1.wav: there but does not open (Permission denied), so "
       "picture 1 has no sound (make it a file that reads)"},
      // Two more tracks, of 705,600 bytes of frames each, where the file
      // system keeps the zero tails and the filler as holes.
      {"a disk too small for the tracks",
       [](AlbumFolder& a, FaultyFileSystem& faulty) {
         a.AddPicture(5);
         a.AddPicture(6);
         faulty.LimitRoom(1'000'000, kFull);
       },
       NoRoom(2 * InBlocks(kFramesBytes), 1'000'000)},
      // A filler of three pictures beside the old one of five, where the
      // file system writes lengths out as zeros.
      {"a disk too small for the filler written out",
       [](AlbumFolder& a, FaultyFileSystem& faulty) {
         fs::remove(a.files() / "3.bmp");
         fs::remove(a.files() / "4.bmp");
         faulty.LimitRoom(100'000'000, kFull, /*sparse=*/false);
       },
       NoRoom(3 * TailWrittenOut() + InBlocks(uint64_t(FillerSize(2))) -
                  InBlocks(kFramesBytes),
              100'000'000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AlbumFolder album;
    MakeGoodImage(album);
    const std::map<std::string, std::string> before = Image(album.cd());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"make", album.folder()},
          std::vector<std::string>{album.folder()}}) {
      FaultyFileSystem faulty;
      c.change(album, faulty);
      const Output made = Cli(faulty, args);
      EXPECT_EQ(made.exit_code, 1);
      EXPECT_EQ(made.out, "");
      EXPECT_TRUE(HasLine(made.err, "rovivar-cli: " + c.error)) << made.err;
      EXPECT_TRUE(HasLine(made.err,
                          "rovivar-cli: nothing was written; put the errors "
                          "above right first"))
          << made.err;
      EXPECT_EQ(Image(album.cd()), before);
      // check calls it an error too.
      const Output checked = Cli(faulty, {"check", album.folder()});
      EXPECT_EQ(checked.exit_code, 1);
      EXPECT_TRUE(HasLine(checked.out, c.error)) << checked.out;
    }
  }
}

// The filler, which a file system that keeps holes takes no room for,
// does not count against the room there.
TEST(MakeCheckTest, CountsTheFillerAsNothingWhereItIsAHole) {
  AlbumFolder album;
  MakeGoodImage(album);
  fs::remove(album.files() / "3.bmp");
  fs::remove(album.files() / "4.bmp");
  FaultyFileSystem faulty;
  faulty.LimitRoom(100'000'000, kFull);
  const Output made = Cli(faulty, {"make", album.folder()});
  EXPECT_EQ(made.exit_code, 0) << made.err;
  EXPECT_EQ(fs::file_size(album.cd() / "3.bin"), uint64_t(FillerSize(2)));
}

// The one small disk that is real, where a tmpfs can be mounted: its own
// room, told by the system, is what make counts against, with the room
// of the files it replaces.
TEST(MakeCheckTest, RefusesWhatARealSmallDiskHasNoRoomFor) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  AlbumFolder album;
  if (mount("rovivar-test", album.cd().c_str(), "tmpfs", 0, "size=1m") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  }
  album.AddPictures(1);
  ASSERT_EQ(Cli(PlatformFileSystem(), {"make", album.folder()}).exit_code, 0);
  // Less is free than a track takes, but a make again replaces the one
  // there.
  const Output again = Cli(PlatformFileSystem(), {"make", album.folder()});
  EXPECT_EQ(again.exit_code, 0) << again.err;
  const std::map<std::string, std::string> before = Image(album.cd());
  album.AddPictures(3);
  const Output made = Cli(PlatformFileSystem(), {"make", album.folder()});
  EXPECT_EQ(made.exit_code, 1);
  EXPECT_NE(made.err.find("rovivar-cli: error: CD: not enough room on its "
                          "disk, so make would stop when the disk is full; "
                          "make needs "),
            std::string::npos)
      << made.err;
  EXPECT_EQ(Image(album.cd()), before);
  EXPECT_EQ(umount(album.cd().c_str()), 0) << std::strerror(errno);
}

// A disk that fills at the filler: make names the filler track, not a
// picture, and check then tells how much room make needs.
TEST(MakeCheckTest, AFullDiskAtTheFillerIsTheFillersAndCheckTellsTheRoom) {
  AlbumFolder album;
  MakeGoodImage(album);
  const std::string filler = Album(album.folder()).TrackPath(5);
  {
    FaultyFileSystem faulty;
    faulty.Add({FaultAt::kSetSize, "CD/5.bin", kFull,
                FileError::Kind::kNotWritten, 0});
    const Output made = Cli(faulty, {"make", album.folder()});
    EXPECT_EQ(made.exit_code, 1);
    EXPECT_TRUE(HasLine(made.err,
                        "rovivar-cli: make stopped writing the filler track " +
                            filler + ": " + kFull))
        << made.err;
    EXPECT_EQ(made.err.find("Processing ended unexpectedly"), std::string::npos)
        << made.err;
  }
  FaultyFileSystem faulty;
  faulty.LimitRoom(1'000, kFull, /*sparse=*/false);
  const Output checked = Cli(faulty, {"check", album.folder()});
  EXPECT_EQ(checked.exit_code, 1);
  EXPECT_TRUE(HasLine(
      checked.out,
      "error: CD/5.bin: the filler is 0 bytes, not 311,924,000, cut short as "
      "by a full disk; " +
          NeedsRoom(5 * TailWrittenOut() + InBlocks(uint64_t(FillerSize(4))),
                    1'000)))
      << checked.out;
}

}  // namespace
}  // namespace rovivar
