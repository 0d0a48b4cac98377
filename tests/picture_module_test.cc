// The modules as rovivar-cli opens them, the pictures module standing for
// all three: where they are looked for, the first one there taken, one
// that does not load, lacks its entry or comes from another build refused
// with the reason, a failed opening tried again, and what a module's
// service throws crossing as itself; rovivar-cli beside a broken pictures
// module, run as a process.
#include "pictures/picture_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "album_fixture.h"
#include "example_photos.h"
#include "module_env.h"
#include "module_files.h"
#include "platform/faulty_file_system.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/module.h"
#include "platform/path.h"
#include "process.h"
#include "program_copy.h"
#include "version.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

using Kind = FileError::Kind;

// A file system that cannot tell where the program is.
class NoProgramPath : public FileSystemWrapper {
 public:
  NoProgramPath() : FileSystemWrapper(PlatformFileSystem()) {}
  std::string ProgramPath() override {
    throw FileError("/proc/self/exe", "not mounted", Kind::kNotRead);
  }
};

TEST(ModuleTest, IsLookedForBesideTheProgramThenWhereItIsInstalled) {
  FileSystem& files = PlatformFileSystem();
  const std::string beside =
      JoinPath(ParentFolder(files.ProgramPath()), ROVIVAR_PICTURE_MODULE);
  const std::string installed =
      std::string(ROVIVAR_MODULE_DIR) + "/" + ROVIVAR_PICTURE_MODULE;
  EXPECT_EQ(PictureModulePaths(files),
            (std::vector<std::string>{beside, installed}));
  NoProgramPath lost;
  EXPECT_EQ(PictureModulePaths(lost), std::vector<std::string>{installed});
}

TEST(ModuleTest, TheFirstModuleThereIsTakenAndWhyItFailsIsNamed) {
  FileSystem& files = PlatformFileSystem();
  const std::string built = PictureModulePaths(files).front();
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
      {{missing, folder, built}, "", ""},
      {{ROVIVAR_OTHER_BUILD_MODULE, built},
       ROVIVAR_OTHER_BUILD_MODULE,
       "is of another build (0.9.0-000000000000) than the program (" +
           std::string(ROVIVAR_BUILD_ID) + ")"},
      {{ROVIVAR_ENTRYLESS_MODULE},
       ROVIVAR_ENTRYLESS_MODULE,
       std::string("undefined symbol: ") + kModuleEntry},
      {{text, built}, text, "invalid ELF header"},
      {{empty}, empty, "file too short"},
      {{missing, folder}, folder, "cannot read file data: Is a directory"},
      {{folder, missing},
       missing,
       "cannot open shared object file: No such file or directory"},
  };
  for (const auto& c : cases) {
    const std::string what = c.paths.front() + " first";
    try {
      EXPECT_NE(OpenModule<PictureCodec>(files, c.paths), nullptr) << what;
      EXPECT_EQ(c.failed, "") << what;
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), c.failed) << what;
      EXPECT_EQ(error.reason(), c.reason) << what;
      // The program's own part, not the file it was asked about.
      EXPECT_EQ(error.kind(), Kind::kNotSupported) << what;
    }
  }
}

// A codec whose module is not there yet fails each Prepare until it is,
// then prepares as the module does; many threads that need it first at
// once open it once.
TEST(ModuleTest, AModuleThatDidNotLoadIsTriedAgain) {
  FileSystem& files = PlatformFileSystem();
  TempFolder work;
  const fs::path later = work.path() / "later.so";
  const std::unique_ptr<PictureCodec> codec =
      ModulePictureCodec(files, {later.string()});
  const fs::path photo = work.path() / "photo.jpg";
  WriteExamplePhoto(3, photo, 120, 90);
  for (int call = 0; call < 2; ++call) {
    try {
      codec->Prepare(photo.string(), PictureOptions());
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), later.string());
      EXPECT_EQ(error.reason(),
                "cannot open shared object file: No such file or directory");
      EXPECT_EQ(error.kind(), Kind::kNotSupported);
    }
  }
  // A link to the built module: the loader knows it for the one loaded.
  fs::create_symlink(PictureModulePaths(files).front(), later);
  const PictureBytes expected =
      VipsCodec().Prepare(photo.string(), PictureOptions());
  std::vector<PictureBytes> got(8);
  std::vector<std::thread> threads;
  for (PictureBytes& picture : got) {
    threads.emplace_back(
        [&] { picture = codec->Prepare(photo.string(), PictureOptions()); });
  }
  for (std::thread& thread : threads) thread.join();
  for (const PictureBytes& picture : got) EXPECT_EQ(picture, expected);
}

// The codec in the module reads through the file system the program
// hands it, and its failures come back as the FileErrors it threw, kind
// and all.
TEST(ModuleTest, TheProgramsFileSystemReachesIntoTheModule) {
  TempFolder work;
  const fs::path locked = work.path() / "locked.jpg";
  const fs::path notes = work.path() / "notes.png";
  WriteExamplePhoto(3, locked, 120, 90);
  WriteBytes(notes, std::vector<uint8_t>(100, 'a'));
  FaultyFileSystem faulty;
  faulty.Add({FaultAt::kOpenForReading, "locked.jpg", "Permission denied",
              Kind::kNotRead});
  const ModuleEnv modules(faulty);
  const PictureCodec& codec = modules.env().pictures;
  const struct {
    fs::path path;
    std::string reason;
    Kind kind;
  } cases[] = {
      {locked, "Permission denied", Kind::kNotRead},
      {notes, "", Kind::kMalformed},
      {work.path() / "missing.png", "", Kind::kNotThere},
  };
  for (const auto& c : cases) {
    try {
      codec.Prepare(c.path.string(), PictureOptions());
      ADD_FAILURE() << c.path << ": no error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), c.path.string());
      if (!c.reason.empty()) {
        EXPECT_EQ(error.reason(), c.reason);
      }
      EXPECT_FALSE(error.reason().empty());
      EXPECT_EQ(error.kind(), c.kind) << c.path;
    }
  }
  // The same photo through the platform's own file system prepares.
  EXPECT_NO_THROW(VipsCodec().Prepare(locked.string(), PictureOptions()));
}

// The command line starts without libvips and opens the module beside
// it only for prepare: a broken one there fails prepare alone, with the
// loader's reason, and no other command notices it, preview neither.
TEST(ModuleTest, OnlyPrepareOpensThePicturesModule) {
  const std::string at_start = LibrariesAtStart(ROVIVAR_CLI);
  EXPECT_EQ(at_start.find("libvips"), std::string::npos) << at_start;

  TempFolder work;
  const ProgramCopy copy = CopyWithBrokenModule(
      ROVIVAR_CLI, work.path() / "bin", ROVIVAR_PICTURE_MODULE);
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
           " was not made\n" + broken},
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
