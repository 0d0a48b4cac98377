// The reader module as rovivar-cli opens it: only the commands that read
// an image back load it, and a broken one fails each of them with the
// loader's reason, run as a process.
#include <gtest/gtest.h>

#include <filesystem>

#include "album_fixture.h"
#include "process.h"
#include "program_copy.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

TEST(ReaderModuleTest, OnlyTheCommandsThatReadAnImageOpenTheModule) {
  const std::string at_start = LibrariesAtStart(ROVIVAR_CLI);
  for (const char* library : {"libcue", "libcdio"}) {
    EXPECT_EQ(at_start.find(library), std::string::npos) << at_start;
  }

  TempFolder work;
  const ProgramCopy copy = CopyWithBrokenModule(
      ROVIVAR_CLI, work.path() / "bin", "rovivar-reader.so");
  const fs::path& cli = copy.program;
  const fs::path& module = copy.broken_module;
  AlbumFolder album;
  album.AddPictures(2);
  const std::string broken =
      "rovivar-cli: " + module.string() + ": invalid ELF header\n";
  const struct {
    std::vector<std::string> args;
    int exit_code;
    std::string err;  // what standard error ends with
  } cases[] = {
      {{"make", album.folder()}, 0, "rovivar-cli: done\n"},
      // The reader, not the image, is at fault: no word of the cue sheet.
      {{"check", album.folder()}, 1, broken},
      {{"extract", album.folder(), "-o", (work.path() / "copy").string()},
       1,
       broken},
      {{"preview", album.folder(), "-o", (work.path() / "sheet.png").string()},
       1,
       broken},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {cli.string()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ProcessResult r = RunProcess(argv);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args.front() << "\n" << r.err;
    ASSERT_GE(r.err.size(), c.err.size()) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - c.err.size()), c.err);
    if (c.exit_code != 0) {
      EXPECT_EQ(r.out.find("VEDA.cue"), std::string::npos) << r.out;
    }
  }
  EXPECT_FALSE(fs::exists(work.path() / "copy"));
  EXPECT_FALSE(fs::exists(work.path() / "sheet.png"));
}

}  // namespace
}  // namespace rovivar
