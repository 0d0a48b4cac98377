// The pictures module as rovivar-cli opens it: the module the build makes
// against the codec it holds, broken ones and one of another ABI, and
// rovivar-cli beside a module that does not load, run as a process.
#include "pictures/picture_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "album_fixture.h"
#include "example_photos.h"
#include "pictures/picture_codec_vips.h"
#include "platform/file.h"
#include "process.h"
#include "program_copy.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// Every option crosses into the module as it is meant, and every failure
// comes back as the FileError the codec itself throws.
TEST(PictureModuleTest, TheModuleGivesWhatTheCodecGives) {
  const std::unique_ptr<PictureCodec> module =
      ModulePictureCodec(PlatformFileSystem(), {ROVIVAR_MODULE});
  const PictureCodec& direct = VipsPictureCodec(PlatformFileSystem());
  TempFolder work;
  const fs::path wide = work.path() / "wide.jpg";
  const fs::path tall = work.path() / "tall.png";
  WriteExamplePhoto(3, wide, 400, 240);
  WriteExamplePhoto(5, tall, 150, 300);
  for (const fs::path& photo : {wide, tall}) {
    for (Fit fit : {Fit::kCrop, Fit::kAttention, Fit::kPad, Fit::kStretch}) {
      for (Grey grey : {Grey::kContrast, Grey::kBrightness}) {
        for (Tone tone : {Tone::kGentle, Tone::kFull, Tone::kNone}) {
          for (bool dither : {true, false}) {
            const PictureOptions options = {fit, dither, grey, tone};
            EXPECT_EQ(module->Prepare(photo.string(), options),
                      direct.Prepare(photo.string(), options))
                << photo << " fit " << int(fit) << " grey " << int(grey)
                << " tone " << int(tone) << " dither " << dither;
          }
        }
      }
    }
  }
  // Options that differ give pictures that differ, so the loop above
  // would see one that is lost on the way.
  EXPECT_NE(module->Prepare(wide.string(),
                            {Fit::kPad, true, Grey::kContrast, Tone::kGentle}),
            module->Prepare(wide.string(), {Fit::kStretch, true,
                                            Grey::kContrast, Tone::kGentle}));

  const fs::path notes = work.path() / "notes.png";
  WriteBytes(notes, std::vector<uint8_t>(100, 'a'));
  std::vector<uint8_t> cut = ReadBytes(wide);
  cut.resize(cut.size() / 2);
  const fs::path truncated = work.path() / "truncated.jpg";
  WriteBytes(truncated, cut);
  for (const fs::path& bad :
       {notes, truncated, work.path() / "missing.png", work.path()}) {
    std::string expected;
    FileError::Kind kind = FileError::Kind::kMalformed;
    try {
      direct.Prepare(bad.string(), PictureOptions());
      ADD_FAILURE() << bad << ": no error from the codec";
    } catch (const FileError& error) {
      expected = error.reason();
      kind = error.kind();
    }
    try {
      module->Prepare(bad.string(), PictureOptions());
      ADD_FAILURE() << bad << ": no error from the module";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), bad.string());
      EXPECT_EQ(error.reason(), expected);
      EXPECT_EQ(error.kind(), kind) << bad;
      EXPECT_FALSE(expected.empty());
    }
  }
}

// A codec whose module does not load fails each Prepare, trying again.
TEST(PictureModuleTest, AModuleThatDoesNotLoadFailsEachPrepare) {
  TempFolder work;
  const fs::path missing = work.path() / "missing.so";
  const std::unique_ptr<PictureCodec> codec =
      ModulePictureCodec(PlatformFileSystem(), {missing.string()});
  for (int call = 0; call < 2; ++call) {
    try {
      codec->Prepare((work.path() / "photo.jpg").string(), PictureOptions());
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), missing.string());
      EXPECT_EQ(error.reason(),
                "cannot open shared object file: No such file or directory");
    }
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
       "speaks pictures module ABI 0, not " +
           std::to_string(kPictureModuleAbi)},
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
      EXPECT_EQ(LoadPictureModule(PlatformFileSystem(), c.paths).abi,
                kPictureModuleAbi)
          << what;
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
