// rovivar-cli burn run as a process with the real cdrdao, which here finds
// no writer: what it refuses before cdrdao runs, what it says when cdrdao
// is missing or fails, the command it gives cdrdao, and --verify-only
// against a one-file image read as a disc, whole and damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "album/track_decoder.h"
#include "album/track_format.h"
#include "album_fixture.h"
#include "burn/cdrdao_burner.h"
#include "files/clip_wave.h"
#include "one_file_image.h"
#include "process.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// Three pictures leave 2.bmp stranded behind the gap once 1.bmp is removed, and put a picture
// track on either side of track 2. Messages expected below spell the 3 out, so a change here must
// be made there too. The track files are one more: 0.bin to 2.bin, then the filler 3.bin.
constexpr int kPictures = 3;

// A plain substring search, so the text around `part` goes unchecked. An empty `part` is found in
// everything, which is why the whole-disc case of the verify test is compared in full instead.
bool Says(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

ProcessResult Cli(std::vector<std::string> args) {
  args.insert(args.begin(), ROVIVAR_CLI);
  return RunProcess(args);
}

// Every file in `folder` and its bytes, to learn that a run left it alone.
std::vector<std::pair<std::string, std::vector<uint8_t>>> Contents(
    const fs::path& folder) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> contents;
  for (const auto& entry : fs::directory_iterator(folder)) {
    contents.emplace_back(entry.path().filename().string(),
                          ReadBytes(entry.path()));
  }
  // A directory iterator gives its entries in no set order, so without sorting, two snapshots of
  // an unchanged folder could compare as different.
  std::sort(contents.begin(), contents.end());
  return contents;
}

class BurnCommandTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so a test starts from an album freshly made. The
  // tones are 300, 400 and 500, so no two tracks carry the same sound. Should the ASSERT fail,
  // gtest skips the test body.
  void SetUp() override {
    for (int k = 0; k < kPictures; ++k) {
      album_.AddPicture(k, ExamplePicture(k));
      album_.AddClip(k, EncodeClipWave(SineTone(300 + 100 * k, 3.5)));
    }
    ASSERT_TRUE(album_.Run().finished);
  }

  std::string Cue() const { return (album_.cd() / "VEDA.cue").string(); }

  AlbumFolder album_;
};

TEST_F(BurnCommandTest, CdrdaoIsGivenTheCueSheetWithSwap) {
  BurnRequest request;
  request.cd_folder = album_.cd().string();
  request.cue_sheet = "VEDA.cue";
  request.device = "/dev/sr0";
  // The CD folder does not appear among the arguments and the sheet is named bare, so the command
  // finds its sheet only when run inside that folder.
  EXPECT_EQ(CdrdaoWriteCommand(request),
            (std::vector<std::string>{"cdrdao", "write", "--device", "/dev/sr0",
                                      "--swap", "VEDA.cue"}));
  request.simulate = true;
  EXPECT_EQ(
      CdrdaoWriteCommand(request),
      (std::vector<std::string>{"cdrdao", "write", "--simulate", "--device",
                                "/dev/sr0", "--swap", "VEDA.cue"}));

  // cdrdao takes that command: it reads the cue sheet and its files and
  // stops only at the drive, which is not there. Its words come after ours.
  const ProcessResult r =
      Cli({"burn", album_.folder(), "--simulate", "--device", "/no/writer"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(Says(r.err, "rovivar-cli: simulating the burn of " + Cue() +
                              " on /no/writer\n"))
      << r.err;
  // One string spans the end of our line and the start of cdrdao's, so it also holds their order:
  // the failure first, then cdrdao's reason behind our prefix.
  EXPECT_TRUE(Says(r.err,
                   "rovivar-cli: the simulation failed: cdrdao exited with "
                   "status 1\nrovivar-cli: cdrdao: Unable to open SCSI device "
                   "/no/writer"))
      << r.err;
  // Either phrase would mean that cdrdao stopped earlier than at the drive, over the sheet or over
  // its arguments.
  EXPECT_FALSE(Says(r.err, "toc file")) << r.err;
  EXPECT_FALSE(Says(r.err, "Usage")) << r.err;
}

// The lines as cdrdao prints them: its scan's two forms, its progress,
// and its other words.
TEST(CdrdaoWordsTest, WritersAndProgressAreTakenFromItsLines) {
  // The last line has a colon and two commas just as a scanned writer does, so counting
  // punctuation is not enough to tell a writer from a warning.
  const struct {
    std::string line;
    std::string device, name;  // none when empty
  } scans[] = {
      {"/dev/sr0 : HL-DT-ST, DVDRAM GH24NSD1, RD01", "/dev/sr0",
       "HL-DT-ST, DVDRAM GH24NSD1, RD01"},
      {"ATA:1,0,0            TSSTcorp, CDDVDW SH-224DB, SB01", "ATA:1,0,0",
       "TSSTcorp, CDDVDW SH-224DB, SB01"},
      {"Cdrdao version 1.2.4 - (C) Andreas Mueller <andreas@daneb.de>", "", ""},
      {"ERROR: Unable to access sysfs filesystem at /sys/bus/scsi/devices", "",
       ""},
      {"WARNING: a, b, c", "", ""},
  };
  for (const auto& c : scans) {
    const std::optional<CdWriter> writer = ScannedWriter(c.line);
    // Fatal, so that after the `continue` below the writer is known to be there and may be
    // dereferenced.
    ASSERT_EQ(writer.has_value(), !c.device.empty()) << c.line;
    if (!writer) continue;
    EXPECT_EQ(writer->device, c.device);
    EXPECT_EQ(writer->name, c.name);
  }
  const std::optional<BurnProgress> progress =
      WriteProgress("Wrote 12 of 302 MB (Buffers 100%  97%).");
  ASSERT_TRUE(progress.has_value());
  EXPECT_EQ(progress->done_mb, 12);
  EXPECT_EQ(progress->total_mb, 302);
  // The same numbers behind another verb: only what is written counts as progress.
  EXPECT_FALSE(WriteProgress("Read 12 of 302 MB.").has_value());
}

TEST_F(BurnCommandTest, WithoutCdrdaoOrAWriterNothingIsBurned) {
  const auto before = Contents(album_.cd());
  // `env` hides cdrdao by giving rovivar-cli a PATH that leads nowhere. Without --device the run
  // fails while looking for a writer; with it the search is passed over and the burn itself fails,
  // hence the two wordings.
  const struct {
    std::vector<std::string> command;
    std::string says;
  } cases[] = {
      {{"env", "PATH=/nonexistent", ROVIVAR_CLI, "burn", album_.folder()},
       "rovivar-cli: cannot look for a CD writer: cdrdao is not installed, "
       "and burn runs it to write the disc (install it: sudo apt install "
       "cdrdao)\n"},
      {{"env", "PATH=/nonexistent", ROVIVAR_CLI, "burn", album_.folder(),
        "--device", "/dev/sr0"},
       "rovivar-cli: burning failed: cdrdao is not installed"},
      {{ROVIVAR_CLI, "burn", album_.folder()},
       "rovivar-cli: no CD writer found: cdrdao scanbus lists none (connect "
       "one, or name it with --device)\n"},
  };
  // The third case holds only on a machine without a writer, so the test first asks cdrdao itself,
  // and looks for a writer in both of its output streams.
  const ProcessResult scan = RunProcess({"cdrdao", "scanbus"});
  bool writer_here = false;
  for (const std::string& text : {scan.out, scan.err}) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      writer_here = writer_here || ScannedWriter(line).has_value();
    }
  }
  for (const auto& c : cases) {
    // Only the third case starts rovivar-cli directly. With a writer connected it would find that
    // writer and go on to burn, so it is left out there; the `env` cases cannot reach cdrdao and
    // run everywhere.
    if (c.command[0] == ROVIVAR_CLI && writer_here) continue;
    const ProcessResult r = RunProcess(c.command);
    EXPECT_EQ(r.exit_code, 1) << c.says;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(Says(r.err, c.says)) << r.err;
  }
  EXPECT_EQ(Contents(album_.cd()), before);
}

TEST_F(BurnCommandTest, AnAlbumMakeRefusesOrAFaultyImageIsNotBurned) {
  const struct {
    const char* what;
    std::function<void(const AlbumFolder&)> spoil;
    std::string says;
  } cases[] = {
      {"a gap in Files",
       [](const AlbumFolder& a) { fs::remove(a.files() / "1.bmp"); },
       "error: "},
      {"a cut track",
       [](const AlbumFolder& a) { fs::resize_file(a.cd() / "1.bin", 1000); },
       "error: "},
      {"no image",
       [](const AlbumFolder& a) {
         // The folder is made again empty, because a missing CD folder is a different error from a
         // CD without an image.
         fs::remove_all(a.cd());
         fs::create_directory(a.cd());
       },
       "CD holds no image yet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case spoils an album of its own, after a make that finished, so the spoiling is the one
    // thing wrong with it.
    AlbumFolder album;
    album.AddPictures(kPictures);
    ASSERT_TRUE(album.Run().finished);
    c.spoil(album);
    // Taken after the spoiling, so the comparison at the end shows what the burn did and not what
    // the case did.
    const auto before = Contents(album.cd());
    // A writer named, so that only the checks stand before cdrdao.
    const ProcessResult r =
        Cli({"burn", album.folder(), "--simulate", "--device", "/no/writer"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(Says(r.err, c.says)) << r.err;
    EXPECT_TRUE(Says(r.err,
                     "rovivar-cli: nothing was burned; put the errors above "
                     "right first\n"))
        << r.err;
    EXPECT_FALSE(Says(r.err, "cdrdao")) << r.err;
    EXPECT_EQ(Contents(album.cd()), before);
  }
}

// A one-file image of the album read as a drive reads a disc, whole or
// with bytes of track 2 changed.
TEST_F(BurnCommandTest, VerifyNamesEachTrackTheDiscDoesNotGiveBack) {
  std::vector<fs::path> track_files;
  std::vector<uint64_t> sizes;
  // Runs up to and including kPictures, because the image needs the filler's file as its last
  // track.
  for (int k = 0; k <= kPictures; ++k) {
    track_files.push_back(album_.cd() / (std::to_string(k) + ".bin"));
    sizes.push_back(fs::file_size(track_files.back()));
  }
  const std::vector<uint64_t> starts = ImageTrackStarts(sizes);
  // Index 1 is 1.bin, which the disc counts as track 2, since its tracks start at 1. In the
  // one-sample case the last byte of the first group after the lead-in is changed: that is sound,
  // while the group's first byte, used by the next case, belongs to the picture.
  const struct {
    const char* what;
    // Byte offsets in track 2 (1.bin) to flip.
    std::function<std::vector<size_t>()> bytes;
    std::string says;
  } cases[] = {
      {"a whole disc", [] { return std::vector<size_t>{}; }, ""},
      {"one sample",
       [] { return std::vector<size_t>{kLeadInBytes + kGroupBytes - 1}; },
       " plays other sound than " + track_files[1].string() +
           ": 1 sample differs\n"},
      {"the picture in every frame",
       [] {
         std::vector<size_t> at;
         // The same picture byte is changed in all frames, so no frame of the track is left
         // showing the old picture.
         for (size_t f = 0; f < kFramesPerTrack; ++f) {
           at.push_back(f * kFrameBytes + kLeadInBytes);
         }
         return at;
       },
       " shows another picture than " + track_files[1].string() + "\n"},
      {"the markers of a frame",
       [] {
         std::vector<size_t> at;
         // Steps from group to group, 4 bytes apart, from offset 0, so the damage stays in the
         // lead-in of the track's first frame and one frame is counted.
         for (size_t g = 0; g < kLeadInGroups; ++g) at.push_back(g * 4);
         return at;
       },
       " has 1 damaged frame"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new image for each case, so that one case's damage is not carried into the next. The
    // album's own track files stay whole as the reference.
    TempFolder image;
    WriteOneFileImage(track_files, image.path(), "disc", 0);
    // Changed in place: the image is mostly the filler's unwritten zeros.
    std::fstream bin(image.path() / "disc.bin",
                     std::ios::binary | std::ios::in | std::ios::out);
    for (size_t at : c.bytes()) {
      bin.seekg(std::streamoff(starts[1] + at));
      const int byte = bin.get();
      // Reading moved the file's one position on by a byte, so it is set back; a file stream also
      // needs a seek between a read and a write.
      bin.seekp(std::streamoff(starts[1] + at));
      // Flipping a bit changes the byte whatever it held: 0x80 becomes 0xC0, and 0xC0 becomes
      // 0x80.
      bin.put(char(byte ^ 0x40));
    }
    bin.close();
    // Checked after closing, so that a failed open, seek, read, write or final flush all show
    // here.
    ASSERT_TRUE(bin) << c.what;
    const std::string disc = (image.path() / "disc.cue").string();

    const ProcessResult r =
        Cli({"burn", "--verify-only", disc, album_.folder()});
    if (c.says.empty()) {
      EXPECT_EQ(r.exit_code, 0) << r.err;
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.out, "verified: the disc in " + disc +
                           " gives back all 3 picture tracks of " + Cue() +
                           ", every picture and sample\n");
      continue;
    }
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(
        Says(r.err, "rovivar-cli: error: track 2 (" + disc + ")" + c.says))
        << r.err;
    // The neighbours must not be blamed, which would happen if track starts were off or the damage
    // spilled over.
    EXPECT_FALSE(Says(r.err, "track 1 (")) << r.err;
    EXPECT_FALSE(Says(r.err, "track 3 (")) << r.err;
    EXPECT_TRUE(Says(r.err, "rovivar-cli: the disc in " + disc +
                                " is not the image: 1 of 3 picture tracks "
                                "does not give back its picture and sound\n"))
        << r.err;
  }
}

}  // namespace
}  // namespace rovivar
