/*
 * Checks what ReadCommandLine makes of a command line: the album folder to work on, or a text and
 * an exit status to end with. Read passes the words on as main would get them, and the cases run
 * against real files and links in temporary folders. Where neither an argument nor the program's
 * own path gives a folder, the expected answer is OwnFolder, the folder of this test program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "album_fixture.h"
#include "app/program_folder.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

ProgramStart Read(const std::vector<std::string>& args) {
  // The pointers refer to the strings in args, which outlive the call. No null pointer is added at
  // the end, so the reader has to go by the count, which is 0 for an empty list.
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return ReadCommandLine(PlatformFileSystem(), int(argv.size()), argv.data());
}

// This test program, as the system names it.
fs::path Self() { return fs::read_symlink("/proc/self/exe"); }
std::string OwnFolder() { return Self().parent_path().string(); }

TEST(ProgramFolderPosixTest, HelpAndVersionEndAtOnce) {
  for (const char* option : {"--help", "-h"}) {
    const ProgramStart start = Read({"rovivar", option, "also-ignored"});
    EXPECT_EQ(start.folder, "") << option;
    EXPECT_EQ(start.exit_status, 0) << option;
    // Searching backwards from position 0 can match only there, so this asks whether the text
    // starts with the usage line.
    EXPECT_EQ(start.text.rfind("Usage: rovivar [ALBUM]\n", 0), 0u) << option;
  }
  const ProgramStart version = Read({"rovivar", "--version"});
  EXPECT_EQ(version.folder, "");
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.text.rfind("rovivar 1.", 0), 0u) << version.text;
}

TEST(ProgramFolderPosixTest, MistakesEndWithAMessage) {
  TempFolder temp;
  const std::string file = (temp.path() / "file").string();
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the cases name it.
  std::ofstream(file) << "not a folder";
  const std::string missing = (temp.path() / "missing").string();
  // Status 2 is for a command line that is wrong in itself, 1 for a folder that cannot be used. A
  // file's name with a slash after it is refused by the system itself, hence the other wording.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"rovivar", "-x"}, 2, "rovivar: unknown option -x\n"},
      {{"rovivar", "--album=a"}, 2, "rovivar: unknown option --album=a\n"},
      {{"rovivar", "a", "b"},
       2,
       "rovivar: only one album folder, not also b\n"},
      {{"rovivar", ""}, 2, "rovivar: the album folder is empty\n"},
      {{"rovivar", missing},
       1,
       "rovivar: " + missing + ": No such file or directory\n"},
      {{"rovivar", file}, 1, "rovivar: " + file + ": not a folder\n"},
      {{"rovivar", file + "/"}, 1, "rovivar: " + file + "/: Not a directory\n"},
      // After "--" every word is a folder; a lone "-" is one too.
      {{"rovivar", "--", "--help"},
       1,
       "rovivar: --help: No such file or directory\n"},
      {{"rovivar", "-"}, 1, "rovivar: -: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    const ProgramStart start = Read(c.args);
    EXPECT_EQ(start.folder, "") << c.message;
    EXPECT_EQ(start.exit_status, c.status) << c.message;
    // Only the start is compared, so more text may follow the message.
    EXPECT_EQ(start.text.substr(0, c.message.size()), c.message);
  }
}

TEST(ProgramFolderPosixTest, AlbumFolderStandsInForTheProgramsOwn) {
  TempFolder temp;
  const std::string album = (temp.path() / "Zoë album").string();
  fs::create_directory(album);
  const std::string link = (temp.path() / "link").string();
  fs::create_directory_symlink(album, link);
  // Trailing separators are dropped, but a path of nothing else keeps one: "//" gives "/", not an
  // empty folder.
  const struct {
    std::string arg, folder;
  } cases[] = {
      {album, album}, {album + "/", album}, {album + "///", album},
      {"/", "/"},     {"//", "/"},          {".", "."},
      {"./", "."},    {link + "/", link},  // the link's own path, as for the
                                           // program's
  };
  for (const auto& c : cases) {
    const ProgramStart start = Read({"rovivar", c.arg});
    EXPECT_EQ(start.folder, c.folder) << c.arg;
    EXPECT_EQ(start.exit_status, 0) << c.arg;
  }
}

TEST(ProgramFolderPosixTest, ALinkToTheProgramWorksOnItsOwnFolder) {
  TempFolder temp;
  const fs::path album = temp.path() / "album";
  fs::create_directory(album);
  fs::create_symlink(Self(), album / "rovivar");
  // Links to links end at the program too.
  fs::create_symlink(album / "rovivar", temp.path() / "again");
  std::ofstream(album / "other") << "another program";
  // The folder is that of the path the program was called by, not that of the link's target:
  // "again" leads through album/rovivar to the program, yet gives the folder "again" is in. This
  // holds only if the path ends at this program.
  const struct {
    std::vector<std::string> args;
    std::string folder;
  } cases[] = {
      {{(album / "rovivar").string()}, album.string()},
      {{album.string() + "//rovivar"}, album.string()},
      {{(temp.path() / "again").string()}, temp.path().string()},
      // A path that names another file, or a name looked up in PATH.
      {{(album / "other").string()}, OwnFolder()},
      {{(album / "missing").string()}, OwnFolder()},
      {{"rovivar"}, OwnFolder()},
      {{}, OwnFolder()},
  };
  for (const auto& c : cases) {
    const ProgramStart start = Read(c.args);
    // The case without any words has no args[0] to print.
    EXPECT_EQ(start.folder, c.folder) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(start.exit_status, 0);
  }
}

}  // namespace
}  // namespace rovivar
