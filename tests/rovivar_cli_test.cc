// rovivar-cli run as a process, as a script or a person would run it.
#include <gtest/gtest.h>

#include <filesystem>

#include "album/album.h"
#include "album_fixture.h"
#include "cli/lone_console.h"
#include "process.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

ProcessResult Cli(const std::vector<std::string>& args,
                  const std::string& folder = "") {
  // The program's own path goes first, as argv[0]; the arguments follow without a shell, so an
  // empty word or a space reaches the program as it is.
  std::vector<std::string> argv = {ROVIVAR_CLI};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, folder);
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Every line of standard error is a message after the program's name.
void ExpectPrefixed(const std::string& err) {
  size_t begin = 0;
  while (begin < err.size()) {
    // The prefix is 13 characters long with its colon and space. An empty line fails here too,
    // while an empty text passes without a check.
    EXPECT_EQ(err.compare(begin, 13, "rovivar-cli: "), 0) << err;
    const size_t end = err.find('\n', begin);
    // A last line without a line break has been checked by now, and there is nothing after it.
    if (end == std::string::npos) break;
    begin = end + 1;
  }
}

// The input a.jpg is never created: a bad option has to be refused before the input is looked at.
// The values "nan", "inf" and "1e999" are there because a number parser may take them, the last
// being too large for a double.
TEST(RovivarCliTest, OptionsAndUsageErrors) {
  const struct {
    std::vector<std::string> args;
    int exit_code;
    const char* says;
  } cases[] = {
      {{"--help"}, 0, "Usage: rovivar-cli"},
      {{"-h"}, 0, "Subcommands:"},
      {{"make", "--help"}, 0, "Usage: rovivar-cli make"},
      {{"make", "-h"}, 0, "FOLDER"},
      {{"--version"}, 0, "rovivar-cli 1."},
      {{"--fast"}, 2, "--fast"},
      {{"a", "b"}, 2, "b"},
      {{""}, 2, "empty"},
      {{"make", ""}, 2, "empty"},
      {{"prepare", "-o", "album"}, 2, "INPUT is required"},
      {{"prepare", "a.jpg", "-o", "b", "--fit", "tall"}, 2, "tall not in"},
      {{"prepare", "a.jpg", "-o", "b", "--start", "-1"}, 2, "0 or more"},
      {{"prepare", "a.jpg", "-o", "b", "--start", "nan"}, 2, "0 or more"},
      {{"prepare", "a.jpg", "-o", "b", "--start", "inf"}, 2, "0 or more"},
      {{"prepare", "a.jpg", "-o", "b", "--start", "1e999"}, 2, "0 or more"},
      {{"prepare", "a.jpg", "-o", "b", "--start", "2s"}, 2, "0 or more"},
      {{"prepare", "a.jpg", "-o", "b", "--level", "max"}, 2, "max not in"},
      {{"prepare", "a.jpg", "-o", "b", "--normalize", "--level", "none"},
       2,
       "--level"},
      {{"preview", "album"}, 2, "--output is required"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = Cli(c.args);
    // Help and version belong on standard output, complaints on standard error, so text on the
    // wrong one fails the case.
    const std::string said = c.exit_code == 0 ? r.out : r.err;
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args[0] << r.err;
    EXPECT_TRUE(Has(said, c.says)) << c.args[0] << ": " << r.out << r.err;
    ExpectPrefixed(r.err);
  }
}

// Each help names a value once and gives the two forms of command line as
// such, not as one line of a folder followed by a subcommand.
TEST(RovivarCliTest, HelpSaysEachThingOnce) {
  const ProcessResult top = Cli({"--help"});
  ASSERT_EQ(top.exit_code, 0) << top.err;
  // The line break after each form is part of the match, so nothing may follow it on its line.
  EXPECT_TRUE(Has(top.out,
                  "Usage: rovivar-cli SUBCOMMAND [OPTIONS] ...\n"
                  "   or: rovivar-cli [FOLDER]\n"))
      << top.out;
  EXPECT_FALSE(Has(top.out, "[FOLDER] [SUBCOMMAND]")) << top.out;
  for (const char* subcommand :
       {"make", "prepare", "check", "preview", "extract"}) {
    const ProcessResult r = Cli({subcommand, "--help"});
    ASSERT_EQ(r.exit_code, 0) << subcommand << r.err;
    // CLI11's own summary of a check after the type, and the generic type
    // of a positional, which its name says already.
    EXPECT_FALSE(Has(r.out, ":{")) << r.out;
    EXPECT_FALSE(Has(r.out, ":NONNEGATIVE")) << r.out;
    EXPECT_FALSE(Has(r.out, "FOLDER TEXT")) << r.out;
    EXPECT_FALSE(Has(r.out, "SOURCE TEXT")) << r.out;
  }
  // The choices stand right after the option, and the line ends with them.
  EXPECT_TRUE(Has(Cli({"prepare", "--help"}).out,
                  "--fit crop|attention|pad|stretch\n"));
}

TEST(RovivarCliTest, MakesTheAlbumAndSaysWhatItWrote) {
  AlbumFolder album;
  album.AddPictures(2);
  // The same album is made twice, first by the bare folder and then by the subcommand with a
  // trailing slash. The second run finds the tracks of the first and has to say and write the
  // same.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{album.folder()},
        std::vector<std::string>{"make", album.folder() + "/"}}) {
    const ProcessResult r = Cli(args);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Compared as a whole: progress goes to standard error, a line at a time, and the results to
    // standard output.
    EXPECT_EQ(r.err,
              "rovivar-cli: found 2 pictures\nrovivar-cli: track 1 of 2\n"
              "rovivar-cli: track 2 of 2\nrovivar-cli: done\n");
    // Files count from 0 and messages from 1: two pictures become 0.bin and 1.bin, so the filler
    // is 2.bin.
    EXPECT_TRUE(Has(r.out, "wrote 2 picture tracks and the filler track " +
                               album.folder() + "/CD/2.bin\n"))
        << r.out;  // the trailing separator is not doubled
    EXPECT_TRUE(Has(r.out, Album(album.folder()).CueSheetPath())) << r.out;
    EXPECT_EQ(fs::file_size(album.cd() / "1.bin"), 787'220u);
  }
}

TEST(RovivarCliTest, AFolderNamedLikeASubcommandIsWrittenWithItsPath) {
  TempFolder parent;
  MakeExampleAlbum(parent.path() / "make", 1);
  // Run from the parent folder, where a bare "make" would be taken as the subcommand.
  const ProcessResult r = Cli({"./make"}, parent.path().string());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::exists(parent.path() / "make" / "CD" / "1.bin"));
}

TEST(RovivarCliTest, AFullAlbumSaysNinetyEightPictures) {
  AlbumFolder album;
  // With the filler this makes 99 tracks, the most an audio CD can hold.
  album.AddPictures(98);
  const ProcessResult r = Cli({"make", album.folder()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err.find("rovivar-cli: found 98 pictures\n"), 0u) << r.err;
  EXPECT_TRUE(Has(r.err, "rovivar-cli: track 98 of 98\nrovivar-cli: done\n"));
  // A total of 97 would mean that the last picture was left out of the count.
  EXPECT_FALSE(Has(r.err, " of 97"));
}

TEST(RovivarCliTest, FailureGivesTheMessageAndItsCause) {
  AlbumFolder album;
  album.AddPictures(2);
  BitmapRecipe tall;
  // One row more than the 80 a picture has. The bitmap takes the place of the second picture, so
  // the first is still good and the failure comes at 1.bmp.
  tall.height = 81;
  album.AddPicture(1, tall);
  const ProcessResult r = Cli({album.folder()});
  EXPECT_EQ(r.exit_code, 1);
  // Two lines in this order: what the run was doing, then the cause with the full path of the
  // picture.
  EXPECT_TRUE(Has(r.err,
                  "rovivar-cli: Processing ended unexpectedly at 1.bmp\n"
                  "rovivar-cli: " +
                      Album(album.folder()).PicturePath(1) +
                      ": not an uncompressed 24-bit 80 x 80 bitmap\n"))
      << r.err;
  ExpectPrefixed(r.err);
}

// Without a subcommand, a word that names no folder is a usage error, not
// an album of no pictures, and a word close to a subcommand names it.
TEST(RovivarCliTest, AWordThatIsNoFolderIsAUsageError) {
  TempFolder here;
  // A folder that exists but has no Files folder in it, so it gets past the check of the command
  // line and fails only when it is made.
  fs::create_directory(here.path() / "trip");
  // A hint is given for swapped letters or a capital, but not for "mk", which lacks two letters of
  // "make". The line break right after "subcommand" in the cases without a hint proves that none
  // follows.
  const struct {
    std::vector<std::string> args;
    int exit_code;
    const char* says;
  } cases[] = {
      {{"chekc"},
       2,
       "chekc: no such folder to make, nor a subcommand (did "
       "you mean check?)"},
      {{"mkae"}, 2, "(did you mean make?)"},
      {{"Prepare"}, 2, "(did you mean prepare?)"},
      {{"previw"}, 2, "(did you mean preview?)"},
      {{"extarct"}, 2, "(did you mean extract?)"},
      {{"hlep"}, 2, "(did you mean help?)"},
      {{"album"}, 2, "album: no such folder to make, nor a subcommand\n"},
      {{"mk"}, 2, "mk: no such folder to make, nor a subcommand\n"},
      {{"/no/such/album"}, 2, "/no/such/album: no such folder to make"},
      {{}, 2, "the current folder holds no Files folder, so it is no album"},
      {{"help"}, 0, "Usage: rovivar-cli SUBCOMMAND"},
      {{"help", "check"}, 0, "Usage: rovivar-cli check [OPTIONS] [ALBUM]"},
      // A folder that is there is made, and fails as no album.
      {{"trip"}, 1, "error: Files: not there as a folder"},
  };
  for (const auto& c : cases) {
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    // The words are looked up from this folder, which is also the one that the case without
    // arguments finds to be no album.
    const ProcessResult r = Cli(c.args, here.path().string());
    EXPECT_EQ(r.exit_code, c.exit_code) << what << r.err;
    EXPECT_TRUE(Has(c.exit_code == 0 ? r.out : r.err, c.says))
        << what << ": " << r.out << r.err;
    // A usage error repeats the usage, with the program's name before it like any other message.
    // The failure of "trip" has status 1 and is not held to this.
    if (c.exit_code == 2) {
      EXPECT_TRUE(Has(r.err, "rovivar-cli: Usage: rovivar-cli SUBCOMMAND"))
          << r.err;
    }
    EXPECT_FALSE(Has(r.err, "Processing ended")) << what << r.err;
    ExpectPrefixed(r.err);
  }
  // The refused folder was left as it was, without an output folder in it.
  EXPECT_FALSE(fs::exists(here.path() / "trip" / "CD"));
}

TEST(RovivarCliTest, AFailedWriteOfTheResultsIsAFailure) {
  AlbumFolder album;
  album.AddPictures(1);
  // The shell takes the two words after its script as $0 and $1, the program and the folder, so
  // neither needs quoting. With exec the program replaces the shell, and the status is its own.
  // Writing to /dev/full fails as on a full disk, while the album itself still has room.
  const ProcessResult r =
      RunProcess({"sh", "-c", "exec \"$0\" \"$1\" >/dev/full", ROVIVAR_CLI,
                  album.folder()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(Has(r.err,
                  "rovivar-cli: cannot write to standard output: No "
                  "space left on device"))
      << r.err;
}

TEST(RovivarCliTest, TerminalControlOnlyOnATerminalThatHasIt) {
  AlbumFolder album;
  album.AddPictures(1);
  // script(1) gives the program a terminal of its own.
  for (const char* term : {"xterm", "dumb"}) {
    // The program's standard output is thrown away, so what the terminal shows is its standard
    // error, and script passes that on as its own output, in r.out. The option -e hands back the
    // program's exit status, without which a failure would go unseen.
    const ProcessResult r = RunProcess(
        {"env", std::string("TERM=") + term, "script", "-qec",
         std::string(ROVIVAR_CLI) + " " + album.folder() + " >/dev/null",
         "/dev/null"});
    ASSERT_EQ(r.exit_code, 0) << term << r.out << r.err;
    // This sequence erases to the end of the line. A dumb terminal would not understand it, so it
    // must not appear there, although both runs have a terminal.
    EXPECT_EQ(Has(r.out, "\033[K"), std::string(term) == "xterm")
        << term << ": " << r.out;
    EXPECT_TRUE(Has(r.out, "rovivar-cli: done")) << r.out;
  }
}

TEST(RovivarCliTest, CdWritingToolReadsTheCueSheet) {
  AlbumFolder album;
  album.AddPictures(3);
  ASSERT_EQ(Cli({album.folder()}).exit_code, 0);
  // Declared outside the try block, since the checks after it read the result.
  ProcessResult toc;
  try {
    // Run inside the CD folder, so the cue sheet is given by its bare name.
    toc = RunProcess({"cdrdao", "show-toc", "VEDA.cue"}, album.cd().u8string());
  } catch (const std::exception& e) {
    FAIL() << e.what() << ": cdrdao is not installed (the test command "
           << "installs it)";
  }
  ASSERT_EQ(toc.exit_code, 0) << toc.err;
  // Both streams are searched together, so it does not matter which of them the tool writes its
  // listing or an error to.
  const std::string text = toc.out + toc.err;
  EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
  // Three pictures and the filler, all as audio tracks. A fifth is ruled out below.
  for (const char* track : {"TRACK  1  Mode AUDIO", "TRACK  2  Mode AUDIO",
                            "TRACK  3  Mode AUDIO", "TRACK  4  Mode AUDIO"}) {
    EXPECT_NE(text.find(track), std::string::npos) << track << "\n" << text;
  }
  EXPECT_EQ(text.find("TRACK  5"), std::string::npos);
  EXPECT_NE(text.find("START  00:00:00"), std::string::npos) << text;
}

// Only a double-click, no arguments on a console of its own, explains and
// waits: a Command Prompt, a batch file or a console not known runs as
// before, with or without arguments.
TEST(RovivarCliTest, OnlyAConsoleOfItsOwnWithoutArgumentsWaits) {
  // The number is how many processes share the console: 1 is the program alone, 2 means that a
  // shell is there too, and 0 that the number is not known. Only 1 together with no arguments
  // waits, so a script is never held up by a question.
  const struct {
    std::vector<std::string> args;
    unsigned long console_processes;
    Start start;
  } cases[] = {
      {{}, 1, Start::kExplainAndWait},
      {{}, 2, Start::kRun},
      {{}, 0, Start::kRun},
      {{"make"}, 1, Start::kRun},
      {{"--help"}, 1, Start::kRun},
  };
  for (const auto& c : cases) {
    // The choice depends on these two values alone, so it can be tested without a console.
    EXPECT_EQ(HowToStart(c.args, c.console_processes), c.start)
        << c.args.size() << " arguments, " << c.console_processes
        << " processes";
  }
  // The words shown to someone who double-clicked have to point to the instructions.
  EXPECT_NE(std::string(kLoneConsoleWords).find("README.txt"),
            std::string::npos);
}

}  // namespace
}  // namespace rovivar
