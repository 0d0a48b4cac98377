// rovivar-cli prepare run as a process, from photos and sounds the test
// makes, through to the image that make writes from them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "album/picture_loader.h"
#include "album/track_file.h"
#include "album_fixture.h"
#include "example_photos.h"
#include "process.h"
#include "sound_fixture.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

ProcessResult Cli(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {ROVIVAR_CLI, "prepare"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv);
}

// The picture bytes of a track's first frame, as the disc carries them.
PictureBytes TrackPicture(const std::vector<uint8_t>& track) {
  // Each group of kGroupBytes after the lead-in starts with two picture bytes: for j = 3,
  // picture[6] and picture[7] come from kLeadInBytes + 3 * kGroupBytes and the byte after. Nothing
  // checks the length here, so a caller must know first that the track is whole.
  PictureBytes picture{};
  for (size_t j = 0; j < kPictureGroups; ++j) {
    picture[2 * j] = track[kLeadInBytes + kGroupBytes * j];
    picture[2 * j + 1] = track[kLeadInBytes + kGroupBytes * j + 1];
  }
  return picture;
}

TEST(PrepareCommandTest, PhotosAndSoundsBecomeAnImageThatShowsThem) {
  TempFolder work;
  const fs::path photos = work.path() / "photos";
  fs::create_directories(photos);
  // The names are ordered by number, not as text: 2.png comes before 10.jpg, though '1' sorts
  // before '2'. The three photos also differ in format and shape: wide, tall and square.
  WriteExamplePhoto(0, photos / "10.jpg", 1'200, 900);
  WriteExamplePhoto(0, photos / "2.png", 300, 600);
  WriteExampleSound(0, photos / "2.wav", 6);
  WriteExamplePhoto(0, work.path() / "last.webp", 90, 90);
  const fs::path album = work.path() / "album";
  const ProcessResult r =
      Cli({photos.string(), (work.path() / "last.webp").string(), "-o",
           album.string(), "--make"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("prepared 3 pictures, 1 with sound"), std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("rovivar-cli: found 3 pictures"), std::string::npos);

  // 2.png is picture 0, with its sound; 10.jpg is 1, last.webp 2.
  EXPECT_TRUE(fs::exists(album / "Files" / "0.wav"));
  EXPECT_FALSE(fs::exists(album / "Files" / "1.wav"));
  EXPECT_EQ(fs::file_size(album / "Files" / "0.wav"), kTrackSamples);
  for (int k = 0; k < 3; ++k) {
    // Takes each picture by two roads: from Files as prepare left it, and from the track that
    // --make wrote. Equal bytes show that the picture reached the image unchanged.
    PictureBytes prepared{};
    LoadPicture(PlatformFileSystem(), Album(album.string()), k, prepared);
    const std::vector<uint8_t> track =
        ReadBytes(album / "CD" / (std::to_string(k) + ".bin"));
    // Must hold before TrackPicture indexes into the track; ASSERT stops the test rather than let
    // it read past a short one.
    ASSERT_EQ(track.size(), kTrackBytes);
    EXPECT_EQ(TrackPicture(track), prepared) << k;
  }
  // cdrdao judges the cue sheet as an outside reader. It runs in the CD folder, because VEDA.cue
  // is given without a path.
  const ProcessResult toc =
      RunProcess({"cdrdao", "show-toc", "VEDA.cue"}, (album / "CD").string());
  EXPECT_EQ(toc.exit_code, 0) << toc.err;
  // Three pictures and a fourth audio track: the image holds at least one beyond the pictures'
  // own. Both streams are searched, so it does not matter on which one cdrdao lists the tracks.
  EXPECT_NE((toc.out + toc.err).find("TRACK  4  Mode AUDIO"),
            std::string::npos);
}

TEST(PrepareCommandTest, FailuresNameTheFileAndLeaveTheAlbumAsItWas) {
  TempFolder work;
  AlbumFolder album;
  // Picture 3 and its clip lie beyond what the cases below would write, since one picture or two
  // fill numbers 0 and 1; they vanish if old files are cleared before the new ones are known to be
  // good.
  album.AddPictures(4);
  album.AddClip(3, {1, 2, 3});
  const std::vector<uint8_t> before = ReadBytes(album.files() / "3.wav");
  WriteExamplePhoto(0, work.path() / "good.jpg", 100, 100);
  WriteBytes(work.path() / "notes.png", {'h', 'i', '\n'});
  WriteBytes(work.path() / "empty.jpg", {});
  // Sounds that are none, beside their pictures.
  for (const char* stem : {"text", "memo", "cut", "fifo", "folder"}) {
    // Each unusable sound gets a good photo with the same stem, so that the sound alone can be
    // what fails.
    fs::copy_file(work.path() / "good.jpg",
                  work.path() / (std::string(stem) + ".jpg"));
  }
  WriteBytes(work.path() / "text.wav", {'h', 'i', '\n'});
  WriteBytes(work.path() / "memo.m4a", {'h', 'i', '\n'});
  const fs::path cut = work.path() / "cut.m4a";
  WriteEncoded(cut, {"-c:a", "aac"}, 48'000, 1, 3, Sine(440, 0.5));
  // ffmpeg writes an m4a's index after the sound data unless told otherwise, so half a file has
  // lost it and cannot be opened, rather than playing for half the time.
  fs::resize_file(cut, fs::file_size(cut) / 2);
  // Opening a named pipe to read waits for a writer, and none comes: a prepare that simply opened
  // it would hang the test.
  ASSERT_EQ(mkfifo((work.path() / "fifo.wav").c_str(), 0600), 0);
  fs::create_directory(work.path() / "folder.wav");
  // --force gets a case past the check for an album already filled, so the bad file is what stops
  // it. The one case without it tests that check.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"good.jpg", "notes.png", "--force"}, "notes.png"},
      {{"good.jpg", "empty.jpg", "--force"}, "empty.jpg"},
      {{"good.jpg", "missing.jpg", "--force"}, "missing.jpg: No such file"},
      {{"good.jpg"}, "already holds pictures or clips"},
      {{"text.jpg", "text.wav", "--force"},
       "text.wav: Invalid data found when processing input"},
      {{"memo.jpg", "memo.m4a", "--force"},
       "memo.m4a: Invalid data found when processing input"},
      {{"cut.jpg", "cut.m4a", "--force"},
       "cut.m4a: Invalid data found when processing input"},
      {{"fifo.jpg", "fifo.wav", "--force"}, "fifo.wav"},
      {{"folder.jpg", "folder.wav", "--force"}, "folder.wav"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args;
    for (const std::string& arg : c.args) {
      args.push_back(arg[0] == '-' ? arg : (work.path() / arg).string());
    }
    args.insert(args.end(), {"-o", album.folder()});
    const ProcessResult r = Cli(args);
    EXPECT_EQ(r.exit_code, 1) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // The cases share one album, so this also vouches that the next case starts from the same
    // state.
    EXPECT_EQ(ReadBytes(album.files() / "3.wav"), before) << c.says;
    EXPECT_TRUE(fs::exists(album.files() / "3.bmp")) << c.says;
  }
}

// --start past the end of one sound of a batch takes that one from its
// beginning, says so, and takes the others from the start.
TEST(PrepareCommandTest, AStartPastTheEndOfOneSoundTakesItFromItsBeginning) {
  TempFolder work;
  const fs::path photos = work.path() / "photos";
  fs::create_directories(photos);
  WriteExamplePhoto(0, photos / "a.jpg", 64, 48);
  WriteExamplePhoto(1, photos / "b.jpg", 64, 48);
  WriteExampleSound(0, photos / "a.wav", 6);
  WriteExampleSound(1, photos / "b.wav", 1);
  const fs::path album = work.path() / "album";
  // Starting at 2.5 s fits the 6 s sound of a.jpg but not the 1 s sound of b.jpg. That earns a
  // notice, not a failure: the exit code stays 0.
  const ProcessResult r =
      Cli({photos.string(), "-o", album.string(), "--start", "2.5"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("rovivar-cli: notice: " + (photos / "b.wav").string() +
                       " lasts 1 s, less than --start 2.5: its clip is "
                       "taken from its beginning\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("a.wav lasts"), std::string::npos) << r.err;
  // 44 header bytes, then one byte a sample at 44'100 a second: 6 - 2.5 = 3.5 s is 154'350 bytes,
  // 154'394 with the header. The other clip keeps its full second, 44'144 bytes.
  EXPECT_EQ(fs::file_size(album / "Files" / "0.wav"), 44 + 3.5 * 44'100);
  EXPECT_EQ(fs::file_size(album / "Files" / "1.wav"), 44 + 44'100);
}

TEST(PrepareCommandTest, ForceOverALongerAlbumLeavesNoStaleNumbers) {
  TempFolder work;
  AlbumFolder album;
  // Six old pictures against two new ones without sound: numbers 2 to 5 would be stale, and so
  // would 0.wav, which would give the new picture 0 an old sound.
  album.AddPictures(6);
  album.AddClip(0, {1});
  album.AddClip(5, {1});
  WriteExamplePhoto(0, work.path() / "a.jpg", 64, 48);
  WriteExamplePhoto(0, work.path() / "b.jpg", 64, 48);
  const ProcessResult r =
      Cli({(work.path() / "a.jpg").string(), (work.path() / "b.jpg").string(),
           "-o", album.folder(), "--force"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(album.files())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"0.bmp", "1.bmp"}));
  EXPECT_NE(r.out.find("next: rovivar-cli make " + album.folder()),
            std::string::npos)
      << r.out;
}

// A number written with leading zeros is no name make reads, but may be a
// user's own picture: prepare names it before it writes anything, and
// --force writes the new set beside it and says that it stays.
TEST(PrepareCommandTest, PaddedNumbersAreNamedAndKeptByForce) {
  TempFolder work;
  AlbumFolder album;
  const std::vector<uint8_t> own = {'m', 'i', 'n', 'e'};
  // These bytes are no bitmap, so they also stand as a mark: finding them again at the end shows
  // that the file was neither rewritten nor converted.
  WriteBytes(album.files() / "007.bmp", own);
  WriteExamplePhoto(0, work.path() / "a.jpg", 64, 48);
  const std::string files = album.folder() + "/Files";

  const ProcessResult refused =
      Cli({(work.path() / "a.jpg").string(), "-o", album.folder()});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.err,
            "rovivar-cli: " + files +
                " already holds pictures or clips (007.bmp); --force "
                "replaces them all but 007.bmp, which make does not read "
                "(numbers written with leading zeros)\n");
  EXPECT_FALSE(fs::exists(album.files() / "0.bmp"));

  const ProcessResult forced =
      Cli({(work.path() / "a.jpg").string(), "-o", album.folder(), "--force"});
  ASSERT_EQ(forced.exit_code, 0) << forced.err;
  EXPECT_NE(forced.err.find("rovivar-cli: " + files +
                            " keeps 007.bmp, which make does not read "
                            "(numbers written with leading zeros)\n"),
            std::string::npos)
      << forced.err;
  EXPECT_TRUE(fs::exists(album.files() / "0.bmp"));
  EXPECT_EQ(ReadBytes(album.files() / "007.bmp"), own);
}

// Standard output's lines.
std::vector<std::string> Lines(const std::string& text) {
  // getline takes a last line with or without its newline and adds no empty one after it, so the
  // line counts below hold; an empty text gives no lines.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(PrepareCommandTest, ACardsFoldersInOrderWithWhatBecameWhat) {
  TempFolder work;
  const fs::path card = work.path() / "DCIM";
  fs::create_directories(card / "100CANON");
  fs::create_directories(card / "101CANON");
  fs::create_directories(card / ".thumbs");
  // The lowest file number lies in the later folder: folders are put in order first, so 101CANON's
  // IMG_0001.JPG comes after both photos of 100CANON and becomes 2.bmp.
  WriteExamplePhoto(0, card / "101CANON" / "IMG_0001.JPG", 120, 90);
  WriteExamplePhoto(1, card / "100CANON" / "IMG_0002.JPG", 120, 90);
  WriteExampleSound(0, card / "100CANON" / "IMG_0002.wav", 1);
  WriteExamplePhoto(2, card / "100CANON" / "IMG_0010.JPG", 120, 90);
  // .thumbs starts with a dot and is passed over: neither the list nor the skipped line below
  // names it.
  WriteExamplePhoto(3, card / ".thumbs" / "IMG_0001.JPG", 16, 16);
  WriteExamplePhoto(4, work.path() / "outside.jpg", 16, 16);
  WriteBytes(card / "notes.txt", {'h', 'i'});
  // A link's target counts from the folder the link is in: this one leads out of the card to the
  // work folder, and "up" below leads back to DCIM itself, where a walk that followed it would go
  // round without end.
  fs::create_symlink("../outside.jpg", card / "outside.jpg");
  fs::create_directory_symlink("..", card / "101CANON" / "up");
  const fs::path album = work.path() / "album";
  const std::string c = card.string();

  ProcessResult r = Cli({c, "-o", album.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Lines(r.out), (std::vector<std::string>{
                              "0.bmp  " + c + "/100CANON/IMG_0002.JPG  + " + c +
                                  "/100CANON/IMG_0002.wav",
                              "1.bmp  " + c + "/100CANON/IMG_0010.JPG",
                              "2.bmp  " + c + "/101CANON/IMG_0001.JPG",
                              "prepared 3 pictures, 1 with sound, in " +
                                  album.string() + "/Files",
                              "next: rovivar-cli make " + album.string()}));
  // The three are in path order, and the match runs from the label to the line's end, so a fourth
  // entry would break it.
  EXPECT_NE(r.err.find("rovivar-cli: skipped: " + c +
                       "/101CANON/up (a link to a folder read already); " + c +
                       "/notes.txt (not a picture or a sound); " + c +
                       "/outside.jpg (a link out of the folder given)\n"),
            std::string::npos)
      << r.err;
  // Progress names each picture by its place, whatever order they finish.
  EXPECT_NE(r.err.find(": 1.bmp from " + c + "/100CANON/IMG_0010.JPG\n"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(fs::exists(album / "Files" / "0.wav"));
  EXPECT_TRUE(fs::exists(album / "Files" / "2.bmp"));

  r = Cli({c, "-o", album.string(), "--force", "--quiet"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find(".bmp  "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("prepared 3 pictures"), std::string::npos) << r.out;
}

TEST(PrepareCommandTest, MoreThanAnAlbumHoldsSplitsOrTakesTheFirst) {
  TempFolder work;
  const fs::path photos = work.path() / "photos";
  fs::create_directories(photos);
  // The numbers have no leading zeros, so p2 must come before p10 for the later checks on p60 and
  // p98 to hold.
  for (int i = 0; i < 120; ++i) {
    WriteExamplePhoto(i, photos / ("p" + std::to_string(i) + ".jpg"), 40, 30);
  }
  const std::string a = (work.path() / "A").string();
  ProcessResult r = Cli({photos.string(), "-o", a});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("120 pictures given; an album holds 98 at the most: "
                       "--split makes 2 albums of them (60, 60), --first 98 "
                       "takes the first 98"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(a));

  r = Cli({photos.string(), "-o", a, "--split"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 124u) << r.out;
  EXPECT_EQ(lines[0], a + "-1:");
  EXPECT_EQ(lines[1], "  0.bmp  " + photos.string() + "/p0.jpg");
  EXPECT_EQ(lines[61], a + "-2:");
  EXPECT_EQ(lines[62], "  0.bmp  " + photos.string() + "/p60.jpg");
  EXPECT_EQ(lines[122], "prepared 120 pictures, 0 with sound, in " + a +
                            "-1/Files (60), " + a + "-2/Files (60)");
  EXPECT_EQ(lines[123], "next: rovivar-cli make " + a +
                            "-1 && rovivar-cli make " + a + "-2");
  for (const std::string& album : {a + "-1", a + "-2"}) {
    EXPECT_TRUE(fs::exists(fs::path(album) / "Files" / "59.bmp")) << album;
    EXPECT_FALSE(fs::exists(fs::path(album) / "Files" / "60.bmp")) << album;
    const ProcessResult check = RunProcess({ROVIVAR_CLI, "check", album});
    EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
    EXPECT_EQ(check.out.find("warning"), std::string::npos) << check.out;
  }

  // The first 98 of the same pictures are the split albums' in order.
  const fs::path b = work.path() / "B";
  r = Cli({photos.string(), "-o", b.string(), "--first", "98", "--quiet"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("took the first 98 of 120 pictures; 22 left out, "
                       "from " +
                       photos.string() + "/p98.jpg on"),
            std::string::npos)
      << r.err;
  // Picture k of the short album is number k of A-1 up to 59 and then k - 60 of A-2: k = 97 is
  // compared with A-2's 37.bmp. Since k stays below 98, k % 60 gives the right number in both.
  for (int k = 0; k < 98; ++k) {
    const fs::path split = fs::path(k < 60 ? a + "-1" : a + "-2") / "Files" /
                           (std::to_string(k % 60) + ".bmp");
    ASSERT_EQ(ReadBytes(b / "Files" / (std::to_string(k) + ".bmp")),
              ReadBytes(split))
        << k;
  }
  EXPECT_FALSE(fs::exists(b / "Files" / "98.bmp"));

  // A second split where the second album cannot be: the first keeps its
  // pictures, and nothing is converted.
  fs::remove_all(a + "-2");
  // A plain file now has the second album's name, so no folder can be made there.
  WriteBytes(a + "-2", {1});
  const std::vector<uint8_t> before = ReadBytes(a + "-1/Files/0.bmp");
  // --fit pad is new to this run: where it changes how a 40 by 30 photo fills the square, the byte
  // comparison below shows a rewritten A-1, which the same options as before would hide.
  r = Cli({photos.string(), "-o", a, "--split", "--force", "--fit", "pad"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("nothing was prepared; " + a + "-1 and " + a +
                       "-2 are as they were"),
            std::string::npos)
      << r.err;
  // Progress lines carry the text " of 120: "; none here means that both targets were checked
  // before the first conversion.
  EXPECT_EQ(r.err.find(" of 120: "), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(a + "-1/Files/0.bmp"), before);
  EXPECT_EQ(ReadBytes(a + "-2"), std::vector<uint8_t>{1});
}

// The names in a folder, in order.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A phone's folder: a Live Photo with its sound off, its HEIC beside the
// JPEG and PNG exported of it (made by ImageMagick), and one with its
// sound on.
TEST(PrepareCommandTest, ALivePhotoWithoutSoundAndDuplicatesMakeOnePicture) {
  TempFolder work;
  const fs::path phone = work.path() / "phone";
  fs::create_directories(phone);
  WriteExamplePhoto(0, phone / "IMG_1234.jpg", 120, 90);
  WriteExamplePhoto(0, phone / "IMG_1234.png", 120, 90);
  const ProcessResult heic =
      RunProcess({"convert", (phone / "IMG_1234.jpg").string(),
                  (phone / "IMG_1234.HEIC").string()});
  ASSERT_EQ(heic.exit_code, 0) << heic.err;
  // One stream of video and none of sound: found beside its photo, it is skipped and the photo
  // goes without a clip. The second video below adds a sine tone, so it does become a clip.
  RunFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=64x48:r=10", "-t", "1", "-c:v",
             "mpeg4", (phone / "IMG_1234.MOV").string()});
  WriteExamplePhoto(1, phone / "IMG_1235.jpg", 120, 90);
  RunFfmpeg({"-f", "lavfi", "-i", "color=c=blue:s=64x48:r=10", "-f", "lavfi",
             "-i", "sine=frequency=440:duration=2", "-t", "2", "-c:v", "mpeg4",
             "-c:a", "aac", (phone / "IMG_1235.MOV").string()});
  const std::string p = phone.string() + "/";
  const std::string soundless =
      p +
      "IMG_1234.MOV (a video with no sound; its picture goes without a "
      "clip)";
  // This part ends in "; " so that it can go straight before the other: the first and third cases
  // skip both, in that order.
  const std::string exports = p + "IMG_1234.jpg, " + p +
                              "IMG_1234.png (named like IMG_1234.HEIC, which "
                              "is taken); ";
  // The HEIC stands for the other two unless --keep-duplicates makes each a picture of its own;
  // the next photo then moves from number 1 to 3, and its clip with it.
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> list;
    std::string skipped;
    std::vector<std::string> files;
  } cases[] = {
      {{phone.string()},
       {"0.bmp  " + p + "IMG_1234.HEIC",
        "1.bmp  " + p + "IMG_1235.jpg  + " + p + "IMG_1235.MOV"},
       exports + soundless,
       {"0.bmp", "1.bmp", "1.wav"}},
      {{phone.string(), "--keep-duplicates"},
       {"0.bmp  " + p + "IMG_1234.HEIC", "1.bmp  " + p + "IMG_1234.jpg",
        "2.bmp  " + p + "IMG_1234.png",
        "3.bmp  " + p + "IMG_1235.jpg  + " + p + "IMG_1235.MOV"},
       soundless,
       {"0.bmp", "1.bmp", "2.bmp", "3.bmp", "3.wav"}},
      // Named, as a shell's IMG_1234.* names them.
      {{p + "IMG_1234.HEIC", p + "IMG_1234.MOV", p + "IMG_1234.jpg",
        p + "IMG_1234.png"},
       {"0.bmp  " + p + "IMG_1234.HEIC"},
       exports + soundless,
       {"0.bmp"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    const fs::path album = work.path() / ("album" + std::to_string(n++));
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", album.string()});
    const ProcessResult r = Cli(args);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::string> list = Lines(r.out);
    // The closing lines are cut off before comparing. Should there be too few lines, resize fills
    // up with empty ones and the comparison fails.
    list.resize(c.list.size());
    EXPECT_EQ(list, c.list) << r.out;
    EXPECT_NE(r.err.find("rovivar-cli: skipped: " + c.skipped + "\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Names(album / "Files"), c.files) << r.out;
  }
}

// -k leaves out a picture that cannot be used and the sound that cannot of
// another, writes the rest and exits 1; without it, nothing is written.
TEST(PrepareCommandTest, KeepGoingLeavesOutWhatCannotBeUsedAndSaysSo) {
  TempFolder work;
  const fs::path photos = work.path() / "photos";
  fs::create_directories(photos);
  WriteExamplePhoto(0, photos / "1.jpg", 100, 100);
  // Bytes that are neither a picture nor a sound: 2.jpg costs a picture, 4.mp3 costs 4.jpg its
  // clip alone.
  WriteBytes(photos / "2.jpg", {'h', 'i', '\n'});
  WriteExamplePhoto(1, photos / "3.jpg", 100, 100);
  WriteExampleSound(0, photos / "3.wav", 2);
  WriteExamplePhoto(2, photos / "4.jpg", 100, 100);
  WriteBytes(photos / "4.mp3", {'h', 'i', '\n'});
  const std::string p = photos.string() + "/";
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> says;  // on standard error
    std::string last;               // standard output's last line
  } cases[] = {
      {{photos.string()},
       {"nothing was prepared; ",
        "-k (--keep-going) leaves out what cannot be used and prepares the "
        "rest"},
       ""},
      {{photos.string(), "-k"},
       {"rovivar-cli: left out " + p + "2.jpg: ",
        "rovivar-cli: left out " + p + "4.mp3: ",
        "; " + p + "4.jpg goes without a clip\n"},
       "; left out 1 picture and 1 sound that cannot be used"},
      {{p + "2.jpg", "--keep-going"},
       {"nothing was prepared; ", p + "2.jpg: ", "no picture can be used"},
       ""},
  };
  for (const auto& c : cases) {
    // Made anew for each case, because the run with -k replaces what the album holds.
    AlbumFolder album;
    album.AddPictures(4);
    album.AddClip(3, {1, 2, 3});
    const std::vector<uint8_t> before = ReadBytes(album.files() / "3.wav");
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", album.folder(), "--force"});
    const ProcessResult r = Cli(args);
    // Even the run that writes an album exits with 1, so a script can tell that something was left
    // out.
    EXPECT_EQ(r.exit_code, 1) << r.err;
    for (const std::string& words : c.says) {
      EXPECT_NE(r.err.find(words), std::string::npos) << words << "\n" << r.err;
    }
    // An empty last line marks a case in which nothing may be written: the old album must be
    // whole.
    if (c.last.empty()) {
      EXPECT_EQ(ReadBytes(album.files() / "3.wav"), before) << r.err;
      EXPECT_TRUE(fs::exists(album.files() / "3.bmp")) << r.err;
      continue;
    }
    // The pictures left are numbered without a gap, so 3.jpg becomes 1.bmp. The count comes after
    // the "next:" line here, unlike in a run that left nothing out.
    EXPECT_EQ(
        Lines(r.out),
        (std::vector<std::string>{
            "0.bmp  " + p + "1.jpg", "1.bmp  " + p + "3.jpg  + " + p + "3.wav",
            "2.bmp  " + p + "4.jpg", "next: rovivar-cli make " + album.folder(),
            "prepared 3 pictures, 1 with sound, in " + album.folder() +
                "/Files" + c.last}));
    EXPECT_EQ(Names(album.files()),
              (std::vector<std::string>{"0.bmp", "1.bmp", "1.wav", "2.bmp"}));
    // Progress names no number that a picture left out would change.
    EXPECT_NE(r.err.find(" of 4: " + p + "4.jpg\n"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find(".bmp from "), std::string::npos) << r.err;
  }
}

TEST(PrepareCommandTest, ATargetThatCannotBeWrittenFailsBeforeAnyConversion) {
  TempFolder work;
  // nobody reads the photos, whatever the umask.
  fs::permissions(work.path(), fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec |
                                   fs::perms::others_read |
                                   fs::perms::others_exec);
  WriteExamplePhoto(0, work.path() / "a.jpg", 64, 48);
  WriteExamplePhoto(1, work.path() / "b.jpg", 64, 48);
  fs::permissions(work.path() / "a.jpg", fs::perms::others_read,
                  fs::perm_options::add);
  fs::permissions(work.path() / "b.jpg", fs::perms::others_read,
                  fs::perm_options::add);
  // No write permission for anyone, the owner included, so a new album cannot be made in it.
  const fs::path locked = work.path() / "locked";
  fs::create_directories(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec |
                              fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  WriteBytes(work.path() / "a file", {1});
  // Root writes anywhere: the locked folder is tried as nobody then.
  std::vector<std::string> as_user;
  // Permission bits do not hold root back, so the command would succeed there. setpriv gives up
  // root for the nobody user and the nogroup group; for any other user the prefix stays empty.
  if (geteuid() == 0) {
    as_user = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
               "--"};
  }
  // The second target runs through a plain file, which fails for root as well, so it needs no
  // change of user.
  const struct {
    bool as_user;
    fs::path album;
    const char* reason;
  } cases[] = {
      {true, locked / "album", "Permission denied"},
      {false, work.path() / "a file" / "album", "Not a directory"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv;
    if (c.as_user) argv = as_user;
    argv.insert(argv.end(),
                {ROVIVAR_CLI, "prepare", (work.path() / "a.jpg").string(),
                 (work.path() / "b.jpg").string(), "-o", c.album.string()});
    const ProcessResult r = RunProcess(argv);
    EXPECT_EQ(r.exit_code, 1) << c.album;
    EXPECT_NE(r.err.find(c.album.string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    // No progress line with " of 2: " may appear: the target is tried before the first photo is
    // converted.
    EXPECT_EQ(r.err.find(" of 2: "), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(c.album)) << c.album;
  }
  EXPECT_TRUE(fs::is_empty(locked));
}

TEST(PrepareCommandTest, JobsTakesAPositiveNumberAndChangesNoPicture) {
  TempFolder work;
  const fs::path photos = work.path() / "photos";
  fs::create_directory(photos);
  for (int k = 0; k < 3; ++k) {
    WriteExamplePhoto(k, photos / ("photo" + std::to_string(k) + ".jpg"), 64,
                      48);
  }
  const fs::path album = work.path() / "album";
  // Exit code 2 marks a command line that is wrong in itself, unlike the 1 for files that cannot
  // be read or written.
  for (const char* jobs : {"0", "-2", "many"}) {
    const ProcessResult r =
        Cli({photos.string(), "-o", album.string(), "-j", jobs});
    EXPECT_EQ(r.exit_code, 2) << jobs << r.err;
  }
  std::vector<std::vector<uint8_t>> first;
  // 64 jobs are more than three photos can fill. --force is there because the rounds after the
  // first write into a filled album.
  for (const char* jobs : {"1", "3", "64"}) {
    const ProcessResult r = Cli({photos.string(), "-o", album.string(),
                                 "--jobs", jobs, "--force", "--quiet"});
    ASSERT_EQ(r.exit_code, 0) << jobs << r.err;
    std::vector<std::vector<uint8_t>> pictures;
    for (int k = 0; k < 3; ++k) {
      pictures.push_back(
          ReadBytes(album / "Files" / (std::to_string(k) + ".bmp")));
    }
    // Guards the comparison: files that are all empty would also be equal.
    EXPECT_FALSE(pictures.back().empty()) << jobs;
    // The first round, with one job, sets the standard and is compared with itself; the rounds
    // with 3 and 64 jobs must match it.
    if (first.empty()) first = pictures;
    EXPECT_EQ(pictures, first) << jobs;
  }
}

TEST(PrepareCommandTest, FirstTakesOneToAnAlbumsWorthAlone) {
  TempFolder work;
  WriteExamplePhoto(0, work.path() / "a.jpg", 64, 48);
  const std::string a = (work.path() / "a.jpg").string();
  const std::string album = (work.path() / "album").string();
  // 99 is one more than an album holds. --first 3 is good by itself and is refused for standing
  // beside --split.
  const std::vector<std::string> usage[] = {
      {"--first", "0"},
      {"--first", "99"},
      {"--first", "many"},
      {"--first", "3", "--split"},
  };
  for (const auto& options : usage) {
    std::vector<std::string> args = {a, "-o", album};
    args.insert(args.end(), options.begin(), options.end());
    const ProcessResult r = Cli(args);
    EXPECT_EQ(r.exit_code, 2) << options[1] << r.err;
  }
  // Fewer pictures than N: all are taken, and nothing is said left out.
  const ProcessResult r = Cli({a, "-o", album, "--first", "3"});
  // This run has no --force, so its success also shows that the refused ones left no pictures in
  // the album.
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err.find("left out"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(work.path() / "album" / "Files" / "1.bmp"));
}

}  // namespace
}  // namespace rovivar
