// rovivar-cli check run as a process, and make telling of the same
// surprises in Files: the lines a person reads and the exit status a
// script tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "album/album.h"
#include "album_fixture.h"
#include "process.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// The newline put in front lets the first line match like the others. The line must be whole and
// ended: in "ab\ncd\n" the line "cd" is found, but "c" is not, nor would "cd" be without its last
// newline.
bool HasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

TEST(CheckCommandTest, TellsWhatTheDiscHoldsAndExitsOneOnAnError) {
  // A process that has ended and been waited for supplies an id under which nothing runs, to put
  // in the names of leftovers.
  const pid_t gone_process = StartProcess({"true"});
  WaitProcess(gone_process);
  const std::string gone = std::to_string(gone_process);
  // The lines are looked for one by one, so neither their order nor further lines in the output
  // matter. The exit status is 1 where an error is expected and 0 where there are only warnings.
  const struct {
    const char* what;
    std::function<void(AlbumFolder&)> set_up;
    int exit_code;
    std::vector<std::string> lines;
  } cases[] = {
      {"an album and its image",
       [](AlbumFolder& a) {
         a.AddPictures(2);
         ASSERT_TRUE(a.Run().finished);
       },
       0,
       {"make uses 2 pictures, 0.bmp to 1.bmp",
        "CD holds an image of 2 pictures"}},
      {"a gap, which loses a picture",
       [](AlbumFolder& a) {
         // Pictures count only in an unbroken run from 0.bmp, so with 0 and 2 there the album is 1
         // picture long.
         a.AddPicture(0);
         a.AddPicture(2);
       },
       1,
       {"make would use 1 picture, 0.bmp, but refuses this album: 1 error "
        "below",
        "error: Files/1.bmp: missing, so the album ends after 1 picture; "
        "2.bmp is left out (renumber them, or run prepare)",
        "CD holds no image yet"}},
      {"a clip without its picture, warned of",
       [](AlbumFolder& a) {
         // Clip 1 has no 1.bmp beside it. Only the clip is lost and the pictures are not affected,
         // so this is a warning and the status stays 0.
         a.AddPictures(1);
         a.AddClip(1, std::vector<uint8_t>(100, kSilence));
       },
       0,
       {"make uses 1 picture, 0.bmp",
        "warning: Files: 1.wav is without its picture in the album, so it is "
        "left out (add its picture, or remove it)"}},
      {"track files of a larger album left over",
       [](AlbumFolder& a) {
         // The first make writes the filler as 3.bin, the second as 2.bin, so 3.bin is left
         // unnamed by the new sheet. Its size is that of a filler behind 3 pictures: 313,462,000
         // bytes, against the 314,231,000 expected behind 2 in a case below, so the third picture
         // takes 769,000 bytes from it.
         a.AddPictures(3);
         ASSERT_TRUE(a.Run().finished);
         fs::remove(a.files() / "2.bmp");
         ASSERT_TRUE(a.Run().finished);
       },
       0,
       {"CD holds an image of 2 pictures",
        "warning: CD: holds 3.bin (313,462,000 bytes), which the cue sheet "
        "does not name, so no burn takes it (an earlier make of more "
        "pictures left it; it can be deleted)"}},
      {"a picture make refuses",
       [](AlbumFolder& a) {
         a.AddPicture(0, [] {
           BitmapRecipe r;
           // One row more than the 80 allowed; the rest of the recipe keeps its defaults, so the
           // height alone causes the refusal.
           r.height = 81;
           return r;
         }());
       },
       1,
       {"error: Files/0.bmp: not an uncompressed 24-bit 80 x 80 bitmap, so "
        "make refuses the album (run prepare to convert it)"}},
      {"a damaged image",
       [](AlbumFolder& a) {
         a.AddPictures(2);
         ASSERT_TRUE(a.Run().finished);
         // With 2 pictures the tracks are 0.bin and 1.bin, so 2.bin is the filler, which is
         // checked by its length.
         fs::resize_file(a.cd() / "2.bin", 10);
       },
       1,
       {"error: CD/2.bin: the filler is 10 bytes, not 314,231,000, cut short "
        "as by a full disk; CD's disk now has the room make needs (run make "
        "again)"}},
      {"an empty track and one cut short",
       [](AlbumFolder& a) {
         a.AddPictures(2);
         ASSERT_TRUE(a.Run().finished);
         // Two lengths for two wordings: nothing at all is reported as empty, while 1,000 bytes
         // are reported as cut short because they hold no picture frame.
         fs::resize_file(a.cd() / "0.bin", 0);
         fs::resize_file(a.cd() / "1.bin", 1'000);
       },
       1,
       {"error: CD/0.bin: is empty (run make again)",
        "error: CD/1.bin: is cut short at 1,000 bytes, so it holds no "
        "picture frames (run make again)"}},
      {"what interrupted runs left, of processes that are gone",
       [gone](AlbumFolder& a) {
         a.AddPictures(1);
         ASSERT_TRUE(a.Run().finished);
         fs::create_directory(a.path() / (".rovivar-files-" + gone + "-Ab3"));
         // A name without a process id has no process to ask after, and is reported as a leftover
         // too.
         fs::create_directory(a.path() / ".rovivar-files-Xy12Z9");
         // Process 1 runs as long as the system does, so this folder and the file below stand for
         // work still in progress and must not be reported.
         fs::create_directory(a.path() / ".rovivar-files-1-Ab3");
         WriteBytes(a.cd() / (".0.bin.rovivar-" + gone), {1});
         WriteBytes(a.cd() / (".0.bin.rovivar-1"), {1});
       },
       0,
       {"warning: .rovivar-files-" + gone +
            "-Ab3: left half written by a run that was interrupted; nothing "
            "reads it, and it can be deleted",
        "warning: .rovivar-files-Xy12Z9: left half written by a run that was "
        "interrupted; nothing reads it, and it can be deleted",
        "warning: CD/.0.bin.rovivar-" + gone +
            ": left half written by a run that was interrupted; nothing "
            "reads it, and it can be deleted"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AlbumFolder album;
    c.set_up(album);
    const ProcessResult r = RunProcess({ROVIVAR_CLI, "check", album.folder()});
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    // check writes its findings to standard output, errors included, so the error stream stays
    // empty even when the status is 1.
    EXPECT_EQ(r.err, "");
    for (const std::string& line : c.lines) {
      EXPECT_TRUE(HasLine(r.out, line)) << line << "\nin:\n" << r.out;
    }
    // What a running process writes is no leftover.
    EXPECT_EQ(r.out.find("files-1-Ab3"), std::string::npos) << r.out;
    // The colon ends the name, so that a gone process whose id merely begins with 1, such as 1234,
    // is not mistaken for process 1.
    EXPECT_EQ(r.out.find("rovivar-1:"), std::string::npos) << r.out;
  }
}

TEST(CheckCommandTest, ChecksTheCurrentFolderOrSaysThereIsNoAlbum) {
  AlbumFolder album;
  album.AddPictures(1);
  // The second argument is the folder the process runs in; with no folder on the command line,
  // check must take that one.
  const ProcessResult here = RunProcess({ROVIVAR_CLI, "check"}, album.folder());
  EXPECT_EQ(here.exit_code, 0) << here.err;
  EXPECT_TRUE(HasLine(here.out, "make uses 1 picture, 0.bmp")) << here.out;

  // A path that does not exist is reported as an album without its Files, in the same output as
  // other findings, and ends with status 1.
  const ProcessResult none =
      RunProcess({ROVIVAR_CLI, "check", (album.path() / "none").string()});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_TRUE(HasLine(none.out,
                      "error: Files: not there as a folder (No such file or "
                      "directory), so the album is empty (put the pictures "
                      "0.bmp, 1.bmp, ... in it, or run prepare)"))
      << none.out;
}

TEST(CheckCommandTest, MakeWarnsOfFilesAfterItsSummaryAndStillSucceeds) {
  AlbumFolder album;
  album.AddPictures(1);
  album.AddClip(2, std::vector<uint8_t>(100, kSilence));
  const ProcessResult r = RunProcess({ROVIVAR_CLI, "make", album.folder()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(
      HasLine(r.out, "cue sheet: " + (album.cd() / "VEDA.cue").string()))
      << r.out;
  const std::string warning =
      "rovivar-cli: warning: Files: 2.wav is without its picture in the "
      "album, so it is left out (add its picture, or remove it)";
  // Fatal, because the next step depends on it: once the line and its newline are known to be
  // there, the error text is at least one longer than the warning, and the subtraction cannot wrap
  // below zero.
  ASSERT_TRUE(HasLine(r.err, warning)) << r.err;
  // After the run's own lines, as its last word.
  EXPECT_EQ(r.err.substr(r.err.size() - warning.size() - 1), warning + "\n");
}

// rovivar-cli as a user who is not root, as whom a file without read
// permission does not open.
ProcessResult AsUser(std::vector<std::string> args) {
  // Root opens files whatever their permission bits say, so under root the command is started
  // through setpriv with another user and group id. The supplementary groups are dropped as well,
  // since they could still grant access. Any other user runs the command as it is.
  if (geteuid() == 0) {
    args.insert(args.begin(), {"setpriv", "--reuid=65534", "--regid=65534",
                               "--clear-groups", "--"});
  }
  return RunProcess(args);
}

// What would leave a file of Files off the disc, or give a disc without a
// picture, is an error of check, and make makes nothing of it: CD stays as
// it was, and a script's `make && burn` stops.
TEST(CheckCommandTest, MakeRefusesWhatCheckCallsAnError) {
  // The same text is looked for twice: behind "rovivar-cli: " in make's error output, and bare in
  // check's standard output. That keeps the two commands telling of a problem in the same words.
  const struct {
    const char* what;
    std::function<void(AlbumFolder&)> set_up;
    const char* error;
  } cases[] = {
      {"a picture that does not open",
       [](AlbumFolder& a) {
         // Of 0.bmp to 4.bmp the fourth does not open, so the run from 0 ends after 3 pictures and
         // 4.bmp is stranded behind it.
         a.AddPictures(5);
         fs::permissions(a.files() / "3.bmp", fs::perms::none);
       },
       "error: Files/3.bmp: there but does not open (Permission denied), so "
       "make takes it for missing and the album ends after 3 pictures; "
       "4.bmp is left out (make it a file that reads)"},
      {"a clip that does not open",
       [](AlbumFolder& a) {
         a.AddPictures(2);
         // Unlike a clip without a picture, which only earns a warning, this clip belongs to a
         // picture in the album, which would end up on the disc without its sound.
         a.AddClip(1, std::vector<uint8_t>(100, kSilence));
         fs::permissions(a.files() / "1.wav", fs::perms::none);
       },
       "error: Files/1.wav: there but does not open (Permission denied), so "
       "picture 1 has no sound (make it a file that reads)"},
      {"a gap",
       [](AlbumFolder& a) {
         a.AddPictures(3);
         fs::remove(a.files() / "1.bmp");
       },
       "error: Files/1.bmp: missing, so the album ends after 1 picture; 2.bmp "
       "is left out (renumber them, or run prepare)"},
      {"no 0.bmp",
       [](AlbumFolder& a) {
         // With 0.bmp gone the unbroken run has length zero, so the album has no pictures although
         // 1.bmp is there.
         a.AddPictures(2);
         fs::remove(a.files() / "0.bmp");
       },
       "error: Files/0.bmp: missing, so the album has no pictures; 1.bmp is "
       "left out (renumber them, or run prepare)"},
      {"no picture at all", [](AlbumFolder&) {},
       "error: Files/0.bmp: missing, and Files holds no other picture, so the "
       "disc would hold no picture (put the pictures 0.bmp, 1.bmp, ... in "
       "Files, or run prepare)"},
      {"pictures past 97",
       [](AlbumFolder& a) {
         // kMaxPictures is a count and the numbering starts at 0: 98 pictures are 0.bmp to 97.bmp,
         // and the next one added is 98.bmp, the first past the end.
         a.AddPictures(kMaxPictures);
         a.AddPicture(kMaxPictures);
       },
       "error: Files: 98.bmp is numbered past 97.bmp, the last an album has, "
       "so it is left out (start another album with it)"},
      {"no CD folder",
       [](AlbumFolder& a) {
         a.AddPictures(1);
         // This removes a folder only when it is empty, as CD is here before a make has run.
         fs::remove(a.cd());
       },
       "error: CD: not there as a folder (No such file or directory): make "
       "writes the image into it and does not create it (create the folder; "
       "prepare creates it with Files)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AlbumFolder album;
    c.set_up(album);
    // The user's earlier image, which a refused make must leave alone.
    const bool has_cd = fs::exists(album.cd());
    if (has_cd) WriteBytes(album.cd() / "VEDA.cue", {'o', 'l', 'd'});
    // Opens the album folder to the user of AsUser. Otherwise make would already stop at the lock
    // it creates there, and not at the error under test.
    fs::permissions(album.path(), fs::perms::all, fs::perm_options::add);
    const std::string error = std::string("rovivar-cli: ") + c.error;
    // Naming only the folder means make as well, so both forms must refuse in the same way. The
    // second run also shows that the first one changed nothing.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{ROVIVAR_CLI, "make", album.folder()},
          std::vector<std::string>{ROVIVAR_CLI, album.folder()}}) {
      const ProcessResult made = AsUser(args);
      EXPECT_EQ(made.exit_code, 1) << made.err;
      EXPECT_EQ(made.out, "");
      EXPECT_TRUE(HasLine(made.err, error)) << made.err;
      EXPECT_TRUE(HasLine(made.err,
                          "rovivar-cli: nothing was written; put the errors "
                          "above right first"))
          << made.err;
      if (has_cd) {
        EXPECT_EQ(ReadText(album.cd() / "VEDA.cue"), "old");
        // A single entry means that the old sheet is all CD holds: no track file and no
        // half-written one was left beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(album.cd()),
                                fs::directory_iterator()),
                  1);
      } else {
        // A refused make must not create the folder it complains of either.
        EXPECT_FALSE(fs::exists(album.cd()));
      }
    }
    // Run as the same user as make, since files without read permission would open for root and
    // the error would not appear.
    const ProcessResult checked =
        AsUser({ROVIVAR_CLI, "check", album.folder()});
    EXPECT_EQ(checked.exit_code, 1);
    EXPECT_TRUE(HasLine(checked.out, c.error)) << checked.out;
  }
}

// A user who may read an album but not write to its folder, where no lock
// file can be made: the readers read it as ever, and make says why it does
// not start.
TEST(CheckCommandTest, AnAlbumThatCannotBeLockedIsStillReadButNotMade) {
  // The album has to belong to someone other than the user the commands run as, and only root can
  // switch to another user.
  if (geteuid() != 0) GTEST_SKIP() << "takes root, to run as another user";
  AlbumFolder album;
  album.AddPictures(1);
  ASSERT_TRUE(album.Run().finished);
  // Only the right to write is taken away; reading stays as it was, so a failure of check or
  // preview would come from the lock.
  fs::permissions(album.path(),
                  fs::perms::others_write | fs::perms::group_write,
                  fs::perm_options::remove);
  TempFolder out;
  // preview writes its sheet as the other user, so it needs a folder open to that user, outside
  // the album that is closed to writing.
  fs::permissions(out.path(), fs::perms::all, fs::perm_options::add);
  const std::string sheet = (out.path() / "sheet.png").string();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{ROVIVAR_CLI, "check", album.folder()},
        std::vector<std::string>{ROVIVAR_CLI, "preview", album.folder(), "-o",
                                 sheet}}) {
    SCOPED_TRACE(args[1]);
    const ProcessResult r = AsUser(args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
  }
  EXPECT_TRUE(fs::exists(sheet));
  const ProcessResult made = AsUser({ROVIVAR_CLI, "make", album.folder()});
  EXPECT_EQ(made.exit_code, 1);
  if (geteuid() == 0) {
    // The whole error output is compared, so make must stop at the lock without a further word
    // about the album.
    EXPECT_EQ(made.err, "rovivar-cli: make did not start: the lock of " +
                            album.folder() +
                            " cannot be taken\nrovivar-cli: " + album.folder() +
                            "/.rovivar-lock: Permission denied\n");
  }
  // No lock file may remain, whether from the finished run at the start, from the two readers or
  // from the make that did not start.
  EXPECT_FALSE(fs::exists(album.path() / ".rovivar-lock"));
}

}  // namespace
}  // namespace rovivar
