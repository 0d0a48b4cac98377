// The pictures module as rovivar-cli opens it: the module the build makes,
// broken and stale ones, and rovivar-cli beside a module that does not
// load, run as a process.
#include "pictures/picture_module.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "album_fixture.h"
#include "platform/file.h"
#include "process.h"
#include "program_copy.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

TEST(PictureModuleTest, TheBuiltModuleHandsOverItsFunctions) {
  const PictureFunctions& functions = LoadPictureModule({ROVIVAR_MODULE});
  EXPECT_STREQ(functions.version, ROVIVAR_VERSION);
  // A failure inside the module reaches the caller as the FileError it is.
  TempFolder work;
  const fs::path notes = work.path() / "notes.png";
  WriteBytes(notes, std::vector<uint8_t>(100, 'a'));
  try {
    functions.prepare_picture(notes.string(), PictureOptions());
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), notes.string());
    EXPECT_EQ(error.reason(), "not a known picture format");
  }
}

TEST(PictureModuleTest, TheFirstModuleThereIsTakenAndWhyItFailsIsNamed) {
  TempFolder work;
  const std::string missing = (work.path() / "missing.so").string();
  const std::string folder = work.path().string();
  const std::string text = (work.path() / "text.so").string();
  WriteBytes(text, std::vector<uint8_t>(100, 'a'));
  const std::string empty = (work.path() / "empty.so").string();
  WriteBytes(empty, {});
  const struct {
    std::vector<std::string> paths;
    std::string failed;  // empty when the built module loads
    std::string reason;
  } cases[] = {
      {{missing, folder, ROVIVAR_MODULE}, "", ""},
      {{ROVIVAR_STALE_MODULE, ROVIVAR_MODULE},
       ROVIVAR_STALE_MODULE,
       "built as version 0.0.0, not " ROVIVAR_VERSION},
      {{ROVIVAR_ENTRYLESS_MODULE},
       ROVIVAR_ENTRYLESS_MODULE,
       std::string("undefined symbol: ") + kPictureModuleEntry},
      {{text, ROVIVAR_MODULE}, text, "invalid ELF header"},
      {{empty}, empty, "file too short"},
      {{missing, folder}, folder, "cannot read file data: Is a directory"},
      {{folder, missing},
       missing,
       "cannot open shared object file: No such file or directory"},
  };
  for (const auto& c : cases) {
    const std::string what = c.paths.front() + " first";
    try {
      EXPECT_STREQ(LoadPictureModule(c.paths).version, ROVIVAR_VERSION) << what;
      EXPECT_EQ(c.failed, "") << what;
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), c.failed) << what;
      EXPECT_EQ(error.reason(), c.reason) << what;
    }
  }
}

// The command line starts without libvips and opens the module beside
// it only for prepare: a broken one there fails prepare alone, with the
// loader's reason, and no other command notices it, preview neither.
TEST(PictureModuleTest, OnlyPrepareOpensTheModule) {
  const std::string at_start = LibrariesAtStart(ROVIVAR_CLI);
  EXPECT_EQ(at_start.find("libvips"), std::string::npos) << at_start;

  TempFolder work;
  const ProgramCopy copy =
      CopyWithBrokenModule(ROVIVAR_CLI, work.path() / "bin",
                           fs::path(ROVIVAR_MODULE).filename().string());
  const fs::path& cli = copy.program;
  const fs::path& module = copy.broken_module;
  AlbumFolder album;
  album.AddPictures(2);
  ASSERT_TRUE(album.Run().finished);
  WriteBytes(work.path() / "photo.png", std::vector<uint8_t>(100, 'a'));
  const std::string broken =
      "rovivar-cli: " + module.string() + ": invalid ELF header\n";
  const struct {
    std::vector<std::string> args;
    int exit_code;
    std::string err;  // what standard error ends with, for a failure
  } cases[] = {
      {{"--version"}, 0, ""},
      {{"make", album.folder()}, 0, ""},
      {{"check", album.folder()}, 0, ""},
      {{"extract", album.folder(), "-o", (work.path() / "copy").string()},
       0,
       ""},
      {{"preview", album.folder(), "-o", (work.path() / "sheet.png").string()},
       0,
       ""},
      {{"prepare", (work.path() / "photo.png").string(), "-o",
        (work.path() / "new").string()},
       1,
       "rovivar-cli: nothing was prepared; " + (work.path() / "new").string() +
           " is as it was\n" + broken},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {cli.string()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ProcessResult r = RunProcess(argv);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args.front() << "\n" << r.err;
    if (c.exit_code != 0) {
      ASSERT_GE(r.err.size(), c.err.size()) << r.err;
      EXPECT_EQ(r.err.substr(r.err.size() - c.err.size()), c.err);
    }
  }
  EXPECT_FALSE(fs::exists(work.path() / "new" / "Files"));
}

}  // namespace
}  // namespace rovivar
