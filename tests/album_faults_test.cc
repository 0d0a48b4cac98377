// Faults a run meets on purpose: full disks, files that change under it,
// odd entries in Files, huge clips, odd folder names. Each checks the
// message, what is left on disk, that no file stays open, and that a
// fresh run afterwards makes the whole album.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "album/album_run.h"
#include "album/cue_sheet.h"
#include "album/run_failure.h"
#include "album/track_file.h"
#include "album_fixture.h"
#include "platform/faulty_file_system.h"
#include "process_footprint.h"
#include "window/captions.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// Runs the album, checking that it closes every file it opened.
AlbumOutcome RunClosingAll(AlbumFolder& album,
                           FileSystem& files = PlatformFileSystem()) {
  const int before = OpenDescriptors();
  AlbumOutcome outcome = album.Run(files);
  EXPECT_EQ(OpenDescriptors(), before) << "a file was left open";
  return outcome;
}

// After the fault is gone, a run makes exactly the album a fresh folder
// gets.
void ExpectFreshRunSucceeds(AlbumFolder& album, int pictures) {
  const AlbumOutcome outcome = RunClosingAll(album);
  ASSERT_TRUE(outcome.finished) << Cause(outcome);
  EXPECT_EQ(outcome.picture_count, pictures);
  std::string sheet;
  for (int k = 0; k <= pictures; ++k) sheet += CueEntry(k);
  EXPECT_EQ(album.CueSheet(), sheet);
  for (int k = 0; k < pictures; ++k) {
    EXPECT_EQ(fs::file_size(album.cd() / (std::to_string(k) + ".bin")),
              kTrackBytes);
  }
  EXPECT_EQ(fs::file_size(album.cd() / (std::to_string(pictures) + ".bin")),
            uint64_t(FillerSize(pictures - 1)));
}

TEST(AlbumFaultsTest, DiskFullAtEachFileLeavesWhatWasWritten) {
  const std::string full = "No space left on device";
  const struct {
    const char* file;
    const char* message;
    std::string reason;
    std::string sheet;  // what the cue sheet keeps, when it is not the fault
    size_t tracks;      // picture tracks written whole
  } cases[] = {
      {"VEDA.cue", "Processing ended unexpectedly at 0.bmp", full, "", 0},
      {"0.bin", "Processing ended unexpectedly at 0.bmp", full, CueEntry(0), 0},
      {"1.bin", "Processing ended unexpectedly at 1.bmp", full,
       CueEntry(0) + CueEntry(1), 1},
      // The filler gets its length set, which a device refuses.
      {"2.bin", "Processing ended unexpectedly at 2.bmp", "Invalid argument",
       CueEntry(0) + CueEntry(1) + CueEntry(2), 2},
  };
  for (const auto& c : cases) {
    AlbumFolder album;
    album.AddPictures(2);
    const fs::path link = album.cd() / c.file;
    fs::create_symlink("/dev/full", link);
    const AlbumOutcome outcome = RunClosingAll(album);
    EXPECT_FALSE(outcome.finished);
    EXPECT_EQ(RunFailureMessage(outcome), c.message);
    EXPECT_EQ(Cause(outcome), link.string() + ": " + c.reason);
    if (!c.sheet.empty()) {
      EXPECT_EQ(album.CueSheet(), c.sheet) << c.file;
    }
    for (size_t k = 0; k < c.tracks; ++k) {
      EXPECT_EQ(album.Track(int(k)).size(), kTrackBytes) << c.file;
    }
    fs::remove(link);
    ExpectFreshRunSucceeds(album, 2);
  }
}

// Each file make reads or writes failing in turn, through a file system
// that fails where told: the run stops at the track it was making, names
// the file and the system's reason, keeps what it wrote before, and a run
// after the fault makes the whole album.
TEST(AlbumFaultsTest, EachFileThatFailsStopsTheRunAtItsTrack) {
  const std::string full = "No space left on device";
  const std::string io = "Input/output error";
  const std::string denied = "Permission denied";
  using Kind = FileError::Kind;
  const struct {
    const char* what;
    std::optional<Fault> fault;    // at one file
    std::optional<uint64_t> room;  // for all files written together
    const char* file;              // the file the cause names, in the album
    const char* message;
    std::string sheet;  // what the cue sheet keeps
    size_t tracks;      // picture tracks written whole
  } cases[] = {
      {"the cue sheet fills the disk",
       Fault{FaultAt::kWrite, "CD/VEDA.cue", full, Kind::kNotWritten, 0},
       {},
       "CD/VEDA.cue",
       "Processing ended unexpectedly at 0.bmp",
       "",
       0},
      {"the cue sheet does not open, before any track",
       Fault{FaultAt::kOpenForWriting, "CD/VEDA.cue", "Permission denied",
             Kind::kNotWritten},
       {},
       "CD/VEDA.cue",
       "Processing ended unexpectedly at .bmp",
       "",
       0},
      {"a track fills the disk half way",
       Fault{FaultAt::kWrite, "CD/1.bin", full, Kind::kNotWritten,
             kTrackBytes / 2},
       {},
       "CD/1.bin",
       "Processing ended unexpectedly at 1.bmp",
       CueEntry(0) + CueEntry(1),
       1},
      {"a track does not open",
       Fault{FaultAt::kOpenForWriting, "CD/0.bin", denied, Kind::kNotWritten},
       {},
       "CD/0.bin",
       "Processing ended unexpectedly at 0.bmp",
       CueEntry(0),
       0},
      {"the filler's length is refused",
       Fault{FaultAt::kSetSize, "CD/2.bin", "File too large",
             Kind::kNotWritten},
       {},
       "CD/2.bin",
       "Processing ended unexpectedly at 2.bmp",
       CueEntry(0) + CueEntry(1) + CueEntry(2),
       2},
      {"a picture does not read",
       Fault{FaultAt::kRead, "Files/1.bmp", io, Kind::kNotRead},
       {},
       "Files/1.bmp",
       "Processing ended unexpectedly at 1.bmp",
       CueEntry(0) + CueEntry(1),
       1},
      {"a clip does not read",
       Fault{FaultAt::kRead, "Files/0.wav", io, Kind::kNotRead},
       {},
       "Files/0.wav",
       "Processing ended unexpectedly at 0.bmp",
       CueEntry(0),
       0},
      {"the disk holds one track and the sheet's start",
       {},
       kTrackBytes + 1000,
       "CD/1.bin",
       "Processing ended unexpectedly at 1.bmp",
       CueEntry(0) + CueEntry(1),
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AlbumFolder album;
    album.AddPictures(2);
    album.AddClip(0, std::vector<uint8_t>(1000, 0x90));
    {
      FaultyFileSystem faulty;
      if (c.fault) faulty.Add(*c.fault);
      if (c.room) faulty.LimitRoom(*c.room, full);
      const AlbumOutcome outcome = RunClosingAll(album, faulty);
      EXPECT_FALSE(outcome.finished);
      EXPECT_EQ(RunFailureMessage(outcome), c.message);
      const std::string reason = c.fault ? c.fault->reason : full;
      EXPECT_EQ(Cause(outcome),
                (album.path() / c.file).u8string() + ": " + reason);
      ASSERT_TRUE(outcome.error);
      EXPECT_EQ(outcome.error->kind(),
                c.fault ? c.fault->kind : Kind::kNotWritten);
    }
    EXPECT_EQ(album.CueSheet(), c.sheet);
    for (size_t k = 0; k < c.tracks; ++k) {
      EXPECT_EQ(album.Track(int(k)).size(), kTrackBytes) << k;
    }
    ExpectFreshRunSucceeds(album, 2);
  }
}

// The one full disk that is real, where a tmpfs can be mounted.
TEST(AlbumFaultsTest, SmallFileSystemFillsUp) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  AlbumFolder album;
  album.AddPictures(3);
  if (mount("rovivar-test", album.cd().c_str(), "tmpfs", 0, "size=1m") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  }
  const AlbumOutcome outcome = RunClosingAll(album);
  EXPECT_FALSE(outcome.finished);
  EXPECT_EQ(RunFailureMessage(outcome),
            "Processing ended unexpectedly at 1.bmp");
  EXPECT_EQ(Cause(outcome),
            (album.cd() / "1.bin").string() + ": No space left on device");
  EXPECT_EQ(album.Track(0).size(), kTrackBytes);
  EXPECT_EQ(album.CueSheet(), CueEntry(0) + CueEntry(1));
  EXPECT_EQ(umount(album.cd().c_str()), 0) << std::strerror(errno);
  ExpectFreshRunSucceeds(album, 3);
}

TEST(AlbumFaultsTest, PictureChangesBetweenScanAndLoad) {
  using Change = std::function<void(const fs::path&, FaultyFileSystem&)>;
  const struct {
    const char* what;
    Change change;
  } cases[] = {
      {"removed", [](const fs::path& p, auto&) { fs::remove(p); }},
      {"became a folder",
       [](const fs::path& p, auto&) {
         fs::remove(p);
         fs::create_directory(p);
       }},
      {"became a dangling link",
       [](const fs::path& p, auto&) {
         fs::remove(p);
         fs::create_symlink("nowhere.bmp", p);
       }},
      {"became a FIFO",
       [](const fs::path& p, auto&) {
         fs::remove(p);
         mkfifo(p.c_str(), 0644);
       }},
      // Root reads a file whatever its mode says: the file system refuses
      // it here, for any user.
      {"lost its read permission",
       [](const fs::path& p, FaultyFileSystem& faulty) {
         faulty.Add({FaultAt::kOpenForReading, p.u8string(),
                     "Permission denied", FileError::Kind::kNotRead});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AlbumFolder album;
    album.AddPictures(3);
    const fs::path picture = album.files() / "1.bmp";
    {
      FaultyFileSystem faulty;
      bool changed = false;
      const int before = OpenDescriptors();
      CaptionStatus captions([&](const std::string& text) {
        // The first track's caption comes after the scan.
        if (text == " 0" && !changed && fs::exists(album.cd() / "VEDA.cue")) {
          c.change(picture, faulty);
          changed = true;
        }
      });
      const AlbumOutcome outcome =
          AlbumRun(faulty, Album(album.folder()), captions);
      EXPECT_EQ(OpenDescriptors(), before);
      EXPECT_TRUE(changed);
      EXPECT_FALSE(outcome.finished);
      EXPECT_EQ(RunFailureMessage(outcome),
                "Processing ended unexpectedly at 1.bmp");
      EXPECT_EQ(album.Track(1).size(), kLeadInBytes);
    }
    fs::remove_all(picture);
    album.AddPicture(1);
    ExpectFreshRunSucceeds(album, 3);
  }
}

TEST(AlbumFaultsTest, OddEntriesInFiles) {
  const auto folder = [](const fs::path& p) { fs::create_directory(p); };
  const auto dangling = [](const fs::path& p) {
    fs::create_symlink("missing", p);
  };
  const auto empty = [](const fs::path& p) { WriteBytes(p, {}); };
  const struct {
    const char* what;
    const char* name;
    std::function<void(const fs::path&)> make;
    int pictures;  // the scan finds
    bool finished;
  } cases[] = {
      {"picture folder", "1.bmp", folder, 1, true},
      {"picture dangling link", "1.bmp", dangling, 1, true},
      {"picture of zero bytes", "1.bmp", empty, 2, false},
      {"clip folder", "0.wav", folder, 2, true},
      {"clip dangling link", "0.wav", dangling, 2, true},
      {"clip of zero bytes", "0.wav", empty, 2, true},
  };
  for (const auto& c : cases) {
    AlbumFolder album;
    album.AddPicture(0);
    if (std::string(c.name) != "1.bmp") album.AddPicture(1);
    c.make(album.files() / c.name);
    const AlbumOutcome outcome = RunClosingAll(album);
    EXPECT_EQ(outcome.finished, c.finished) << c.what;
    EXPECT_EQ(outcome.picture_count, c.pictures) << c.what;
    if (!c.finished) {
      EXPECT_EQ(RunFailureMessage(outcome),
                "Processing ended unexpectedly at 1.bmp");
    } else {
      // A clip that is not a file leaves the track silent.
      const std::vector<uint8_t> track = album.Track(0);
      for (size_t i = 3; i < kFramesBytes; i += 4) {
        ASSERT_EQ(track[i], kSilence) << c.what << " at " << i;
      }
    }
  }
}

TEST(AlbumFaultsTest, BitmapsOfOtherKindsFailTheirTrack) {
  AlbumFolder album;
  album.AddPicture(0);
  BitmapRecipe palette;
  palette.bits_per_pixel = 8;
  album.AddPicture(1, palette);
  const AlbumOutcome outcome = RunClosingAll(album);
  EXPECT_EQ(RunFailureMessage(outcome),
            "Processing ended unexpectedly at 1.bmp");
  EXPECT_EQ(Cause(outcome), Album(album.folder()).PicturePath(1) +
                                ": not an uncompressed 24-bit 80 x 80 bitmap");
}

TEST(AlbumFaultsTest, HugeSparseClipIsNotReadWhole) {
  AlbumFolder album;
  album.AddPicture(0);
  const fs::path clip = album.files() / "0.wav";
  WriteBytes(clip, std::vector<uint8_t>(1'000, 9));
  fs::resize_file(clip, 1'000'000'000);  // a hole after the first bytes
  const long long before = BytesRead();
  ASSERT_TRUE(RunClosingAll(album).finished);
  EXPECT_LT(BytesRead() - before, 1'000'000);
  const std::vector<uint8_t> track = album.Track(0);
  EXPECT_EQ(track[3], 9);
  EXPECT_EQ(track[4'003], 0);  // the hole's zeros are samples too
}

TEST(AlbumFaultsTest, FolderNamesWithSpacesAndBeyondAscii) {
  TempFolder parent;
  const fs::path folder = parent.path() / fs::u8path(u8"Zoë Альбом 写真 ");
  MakeExampleAlbum(folder, 2);
  CaptionStatus unseen([](const std::string&) {});
  const AlbumOutcome outcome =
      AlbumRun(PlatformFileSystem(), Album(folder.u8string()), unseen);
  ASSERT_TRUE(outcome.finished) << Cause(outcome);
  EXPECT_EQ(fs::file_size(folder / "CD" / "1.bin"), kTrackBytes);
}

}  // namespace
}  // namespace rovivar
