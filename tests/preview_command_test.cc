// rovivar-cli preview run as a process: the sheet it draws through the
// pictures module beside it, and the sounds it writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "album/picture_loader.h"
#include "album_fixture.h"
#include "preview/contact_sheet.h"
#include "preview/preview_run.h"
#include "process.h"
#include "sheet_fixture.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// A cue sheet of one track, the whole of `file`.
void WriteOneTrackCue(const fs::path& cue, const std::string& file) {
  std::ofstream(cue) << "FILE " << file
                     << " BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n";
}

// Whether `err` holds `part`, shown when it does not.
::testing::AssertionResult Says(const std::string& err,
                                const std::string& part) {
  if (err.find(part) != std::string::npos) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no \"" << part << "\" in:\n" << err;
}

TEST(PreviewCommandTest, DrawsTheSheetOfTheTracksAndWritesTheirSounds) {
  AlbumFolder album;
  for (int k = 0; k < 12; ++k) album.AddPicture(k, ExamplePicture(k));
  // Run makes the tracks that preview reads, so it has to finish before the process is started.
  ASSERT_TRUE(album.Run().finished);
  TempFolder out;
  const fs::path sheet_path = out.path() / "sheet.png";
  const fs::path sounds = out.path() / "sounds";
  const ProcessResult r =
      RunProcess({ROVIVAR_CLI, "preview", album.folder(), "-o",
                  sheet_path.string(), "--sounds", sounds.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("contact sheet of 12 tracks: " + sheet_path.string()),
            std::string::npos)
      << r.out;

  const GreyImage sheet = LoadPng(sheet_path);
  ASSERT_EQ(sheet.width, SheetSize(12).x);
  ASSERT_EQ(sheet.height, SheetSize(12).y);
  for (int k = 0; k < 12; ++k) {
    const BitmapRecipe recipe = ExamplePicture(k);
    EXPECT_TRUE(ShowsPicture(sheet, size_t(k), [&](int x, int y) {
      return RoundHex(recipe.green(x, y));
    }));
    // Shows that a label was drawn, not what it says.
    EXPECT_GT(LabelInk(sheet, size_t(k)).dark_pixels, 10) << k;
  }
  for (int k = 0; k < 12; ++k) {
    // Sound files count from one while k counts from zero, so k = 0 looks for the sound of track
    // 1.
    EXPECT_TRUE(fs::exists(sounds / TrackSoundName(k + 1))) << k;
  }
}

TEST(PreviewCommandTest, NamesWhatItCrossesOutAndTheSourceItCannotRead) {
  AlbumFolder album;
  for (int k = 0; k < 3; ++k) album.AddPicture(k, ExamplePicture(k));
  ASSERT_TRUE(album.Run().finished);
  TempFolder out;
  const fs::path sheet = out.path() / "sheet.png";
  // A track says what its length tells of it.
  const struct {
    uintmax_t bytes;
    const char* says;
  } cuts[] = {
      {0, "is empty"},
      {5'000, "is cut short at 5,000 bytes, so it holds no picture frames"},
  };
  for (const auto& cut : cuts) {
    fs::resize_file(album.cd() / "1.bin", cut.bytes);
    const ProcessResult r = RunProcess(
        {ROVIVAR_CLI, "preview", album.folder(), "-o", sheet.string()});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("rovivar-cli: error: track 2 (" +
                         (album.cd() / "1.bin").string() + ") " + cut.says +
                         "\nrovivar-cli: the sheet crosses out cell 1?: its "
                         "track gives no picture\n"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(fs::exists(sheet));
  }

  // A source given as a file is named as given.
  const std::string cue = (out.path() / "gone.cue").string();
  fs::remove(sheet);
  const ProcessResult r =
      RunProcess({ROVIVAR_CLI, "preview", cue, "-o", sheet.string()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "rovivar-cli: cannot preview " + cue + "; nothing was written");
  EXPECT_FALSE(fs::exists(sheet));
}

// A cue sheet of which no track can be read is no album read back:
// preview draws no sheet and extract makes no empty album, and both name
// each track.
TEST(PreviewCommandTest, ACueSheetOfNoTrackThatReadsIsAnError) {
  TempFolder place;
  const fs::path fifo = place.path() / "fifo.bin";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string cue = (place.path() / "one.cue").string();
  // A FIFO and /dev/zero would never end: neither is opened.
  for (const char* file : {"gone.bin", "/dev/zero", "fifo.bin"}) {
    WriteOneTrackCue(cue, file);
    const fs::path sheet = place.path() / "sheet.png";
    const fs::path album = place.path() / "album";
    const ProcessResult previewed =
        RunProcess({ROVIVAR_CLI, "preview", cue, "-o", sheet.string()});
    const ProcessResult extracted =
        RunProcess({ROVIVAR_CLI, "extract", cue, "-o", album.string()});
    for (const ProcessResult& r : {previewed, extracted}) {
      EXPECT_EQ(r.exit_code, 1) << file << r.out << r.err;
      EXPECT_TRUE(Says(r.err, "rovivar-cli: error: " + cue +
                                  " gives no album: none of its tracks can "
                                  "be read\n"));
      EXPECT_TRUE(Says(r.err, "track 1 (" + (place.path() / file).string() +
                                  ") cannot be read: "));
      EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(fs::exists(sheet)) << file;
    EXPECT_FALSE(fs::exists(album)) << file;
    EXPECT_TRUE(Says(extracted.err, "nothing was extracted; " + album.string() +
                                        " was not made"));
  }
}

// The disc reader's words come after ours.
TEST(PreviewCommandTest, AnImageWithoutAudioIsNamedInOurWords) {
  TempFolder place;
  const fs::path cue = place.path() / "e.cue";
  WriteOneTrackCue(cue, "e.bin");
  WriteBytes(place.path() / "e.bin", {});
  const ProcessResult r =
      RunProcess({ROVIVAR_CLI, "preview", "--disc", cue.string(), "-o",
                  (place.path() / "sheet.png").string()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(Says(
      r.err, "rovivar-cli: " + cue.string() + ": holds no audio that reads ("));
}

// One sound is named as one.
TEST(PreviewCommandTest, NamesTheOneSoundOfOnePicture) {
  AlbumFolder album;
  album.AddPictures(1);
  ASSERT_TRUE(album.Run().finished);
  TempFolder out;
  const ProcessResult r = RunProcess({ROVIVAR_CLI, "preview", album.folder(),
                                      "-o", (out.path() / "sheet.png").string(),
                                      "--sounds", out.path().string()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Says(
      r.out, "its sound: " + (out.path() / "track01.wav").string() + "\n"));
}

// An album of two pictures, made, and a folder to write into.
class PreviewPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    album.AddPictures(2);
    ASSERT_TRUE(album.Run().finished);
  }

  AlbumFolder album;
  TempFolder out;
};

// preview writes only what it made: never over the image it reads, by
// whatever name it is given, and over no file but a PNG one unless forced.
TEST_F(PreviewPlaceTest, RefusesASheetThatWouldReplaceWhatItDidNotMake) {
  const fs::path cue = album.cd() / "VEDA.cue";
  const fs::path track = album.cd() / "0.bin";
  const fs::path notes = out.path() / "notes.txt";
  const fs::path linked = out.path() / "linked.png";
  const fs::path png = out.path() / "old.png";
  WriteBytes(notes, {'h', 'i'});
  fs::create_hard_link(track, linked);
  WriteBytes(png, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
  const struct {
    fs::path sheet;
    bool force;
    const char* says;  // empty: the sheet is written
  } cases[] = {
      {cue, false, "it is the cue sheet the preview reads"},
      {cue, true, "it is the cue sheet the preview reads"},
      {album.cd() / ".." / "CD" / "VEDA.cue", false, "it is the cue sheet"},
      {track, false, "it is the file of track 1, which the preview reads"},
      {linked, true, "it is the file of track 1, which the preview reads"},
      {notes, false, "it is there and is not a PNG file; --force writes"},
      {notes, true, ""},
      {png, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet.string() + (c.force ? " --force" : ""));
    const std::vector<uint8_t> before =
        fs::exists(c.sheet) ? ReadBytes(c.sheet) : std::vector<uint8_t>();
    std::vector<std::string> command = {ROVIVAR_CLI, "preview", album.folder(),
                                        "-o", c.sheet.string()};
    if (c.force) command.push_back("--force");
    const ProcessResult r = RunProcess(command);
    if (*c.says == '\0') {
      EXPECT_EQ(r.exit_code, 0) << r.err;
      EXPECT_EQ(LoadPng(c.sheet).width, SheetSize(2).x);
      continue;
    }
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("rovivar-cli: cannot preview " + album.folder() +
                         "; nothing was written\nrovivar-cli: " +
                         c.sheet.string() + ": " + c.says),
              std::string::npos)
        << r.err;
    EXPECT_EQ(ReadBytes(c.sheet), before);
  }
  EXPECT_EQ(album.CueSheet().substr(0, 4), "FILE");
}

// A sounds folder's track sounds are replaced only when forced, and then
// none of another album's stays; what the sounds are not is left alone.
TEST_F(PreviewPlaceTest, ReplacesTrackSoundsOnlyWhenForcedAndLeavesNoneOfOld) {
  const fs::path sounds = out.path() / "music";
  fs::create_directory(sounds);
  for (const char* name : {"track01.wav", "track10.wav", "track84.wav",
                           "track1.wav", "mine.wav"}) {
    WriteBytes(sounds / name, {1});
  }
  const fs::path sheet = out.path() / "sheet.png";
  std::vector<std::string> command = {
      ROVIVAR_CLI,    "preview",  album.folder(), "-o",
      sheet.string(), "--sounds", sounds.string()};
  ProcessResult r = RunProcess(command);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find(sounds.string() +
                       ": it holds 3 track sounds already (track01.wav ... "
                       "track84.wav); --force replaces them"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ReadBytes(sounds / "track01.wav"), std::vector<uint8_t>{1});
  EXPECT_FALSE(fs::exists(sheet));

  command.push_back("--force");
  r = RunProcess(command);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(
      r.err.find("rovivar-cli: removed 2 track sounds from " + sounds.string() +
                 " that this album has no tracks for: track10.wav, "
                 "track84.wav\n"),
      std::string::npos)
      << r.err;
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(sounds)) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"mine.wav", "track01.wav",
                                            "track02.wav", "track1.wav"}));
  EXPECT_GT(fs::file_size(sounds / "track01.wav"), 1u);
}

// What an interrupted preview left half written goes with the next run:
// its own names of a process that is gone, and nothing else.
TEST_F(PreviewPlaceTest, RemovesWhatInterruptedPreviewsLeft) {
  const pid_t gone_process = StartProcess({"true"});
  WaitProcess(gone_process);
  const std::string gone = std::to_string(gone_process);
  const fs::path sounds = out.path() / "sounds";
  fs::create_directory(sounds);
  const std::vector<fs::path> leftovers = {
      sounds / (".track01.wav.rovivar-" + gone),
      sounds / (".track40.wav.rovivar-" + gone),
      out.path() / (".sheet.png.rovivar-" + gone)};
  // Of a running process (the first one), of a name preview never
  // writes, and of another sheet.
  const std::vector<fs::path> kept = {
      sounds / ".track02.wav.rovivar-1", sounds / (".mine.wav.rovivar-" + gone),
      sounds / (".track02.wav.rovivar-" + gone + "0x"),
      out.path() / (".other.png.rovivar-" + gone)};
  for (const fs::path& path : leftovers) WriteBytes(path, {1});
  for (const fs::path& path : kept) WriteBytes(path, {1});
  const ProcessResult r = RunProcess({ROVIVAR_CLI, "preview", album.folder(),
                                      "-o", (out.path() / "sheet.png").string(),
                                      "--sounds", sounds.string()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("rovivar-cli: removed 3 files that interrupted "
                       "previews had left half written\n"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(Says(
      r.out, "their sounds: " + (sounds / "track01.wav").string() + " ...\n"));
  for (const fs::path& path : leftovers) EXPECT_FALSE(fs::exists(path)) << path;
  for (const fs::path& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
}

}  // namespace
}  // namespace rovivar
