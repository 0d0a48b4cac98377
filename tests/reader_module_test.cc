// The reader module as rovivar-cli opens it: only the commands that read
// an image back load it, and a broken one fails each of them with the
// loader's reason, run as a process; its sources read through the
// program's file system, and what fails in them or in the caller's own
// calls comes back as it was thrown.
#include "source/reader_module.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "album/album.h"
#include "album_fixture.h"
#include "module_env.h"
#include "module_files.h"
#include "platform/faulty_file_system.h"
#include "platform/file.h"
#include "process.h"
#include "program_copy.h"
#include "source/track_source.h"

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
      ROVIVAR_CLI, work.path() / "bin", ROVIVAR_READER_MODULE);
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

// What `call` throws, or nothing.
struct Thrown {
  bool thrown = false;
  std::string path, reason;
  FileError::Kind kind = FileError::Kind::kMalformed;
};

Thrown ThrownBy(const std::function<void()>& call) {
  Thrown thrown;
  try {
    call();
  } catch (const FileError& error) {
    thrown = {true, error.path(), error.reason(), error.kind()};
  }
  return thrown;
}

// The sources in the module read through the file system the program
// hands in, and their failures come back as they threw them: about the
// file they were about, which may be another than the one named, with its
// kind.
TEST(ReaderModuleTest, TheProgramsFileSystemReachesIntoItsSources) {
  AlbumFolder album;
  album.AddPictures(2);
  ASSERT_TRUE(album.Run().finished);
  const std::string cue = Album(album.folder()).CueSheetPath();
  const std::string track = (album.cd() / "1.bin").string();
  FaultyFileSystem faulty;
  faulty.Add({FaultAt::kRead, "CD/1.bin", "Input/output error",
              FileError::Kind::kNotRead});
  const ModuleEnv modules(faulty);
  const TrackReader& reader = modules.env().reader;
  const std::unique_ptr<TrackSource> source =
      reader.OpenTrackSource(album.folder());
  ASSERT_EQ(source->tracks().size(), 3u);
  EXPECT_EQ(source->Read(0).length, album.Track(0).size());
  const Thrown read = ThrownBy([&] { source->Read(1); });
  EXPECT_TRUE(read.thrown);
  EXPECT_EQ(read.path, track);
  EXPECT_EQ(read.reason, "Input/output error");
  EXPECT_EQ(read.kind, FileError::Kind::kNotRead);

  faulty.Add({FaultAt::kOpenForReading, "CD/VEDA.cue", "Permission denied",
              FileError::Kind::kNotRead});
  const Thrown opened = ThrownBy([&] { reader.OpenCueSheet(cue); });
  EXPECT_TRUE(opened.thrown);
  EXPECT_EQ(opened.path, cue);
  EXPECT_EQ(opened.kind, FileError::Kind::kNotRead);
  EXPECT_NE(opened.reason.find("Permission denied"), std::string::npos)
      << opened.reason;
}

// What the caller's sink or room throws comes back to the caller as it
// was thrown, not as the module's failure, and the source reads on.
TEST(ReaderModuleTest, WhatTheCallersOwnCallsThrowComesBackWhole) {
  AlbumFolder album;
  album.AddPictures(1);
  ASSERT_TRUE(album.Run().finished);
  const auto source = SourceReader().OpenTrackSource(album.folder());
  const FileError full("copy.wav", "No space left on device",
                       FileError::Kind::kNotWritten);
  int calls = 0;
  const std::function<void()> throwing[] = {
      [&] {
        source->Stream(0, [&](const uint8_t*, size_t) {
          ++calls;
          throw full;
        });
      },
      [&] {
        source->ReadInto(0, [&](size_t) -> uint8_t* {
          ++calls;
          throw full;
        });
      },
  };
  for (const auto& call : throwing) {
    calls = 0;
    const Thrown thrown = ThrownBy(call);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(thrown.thrown);
    EXPECT_EQ(thrown.path, full.path());
    EXPECT_EQ(thrown.reason, full.reason());
    EXPECT_EQ(thrown.kind, full.kind());
    EXPECT_EQ(source->Read(0).length, album.Track(0).size());
  }
}

}  // namespace
}  // namespace rovivar
