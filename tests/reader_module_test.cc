// The reader module as rovivar-cli opens it: only the commands that read
// an image back load it, and a broken one fails each of them with the
// loader's reason, run as a process; one of another ABI is refused; and
// its sources answer as the sources themselves do, failures too.
#include "source/reader_module.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "album/album.h"
#include "album_fixture.h"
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

TEST(ReaderModuleTest, AModuleOfAnotherAbiIsRefusedWithItsNumber) {
  EXPECT_EQ(
      LoadReaderModule(PlatformFileSystem(), {ROVIVAR_READER_MODULE_FILE}).abi,
      kReaderModuleAbi);
  try {
    LoadReaderModule(PlatformFileSystem(),
                     {ROVIVAR_STALE_READER_MODULE, ROVIVAR_READER_MODULE_FILE});
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), ROVIVAR_STALE_READER_MODULE);
    EXPECT_EQ(error.reason(), "speaks reader module ABI 0, not " +
                                  std::to_string(kReaderModuleAbi));
  }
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

void ExpectSame(const Thrown& module, const Thrown& own,
                const std::string& what) {
  EXPECT_EQ(module.thrown, own.thrown) << what;
  EXPECT_EQ(module.path, own.path) << what;
  EXPECT_EQ(module.reason, own.reason) << what;
  EXPECT_EQ(module.kind, own.kind) << what;
}

// A streamed track's size and FNV-1a hash: the filler runs to hundreds of
// megabytes, too many to keep.
struct Digest {
  uint64_t size = 0;
  uint64_t hash = 14695981039346656037u;
  void Add(const uint8_t* bytes, size_t n) {
    size += n;
    for (size_t i = 0; i < n; ++i) hash = (hash ^ bytes[i]) * 1099511628211u;
  }
  bool operator==(const Digest& other) const {
    return size == other.size && hash == other.hash;
  }
};

// The tracks, their bytes whole and streamed, and every failure on the
// way, as a source gives them.
struct Answers {
  Thrown opened;
  std::vector<TrackEntry> tracks;
  std::vector<Thrown> failures;  // Read's and Stream's, track by track
  std::vector<TrackBytes> read;
  std::vector<Digest> streamed;
};

Answers AnswersOf(const std::function<std::unique_ptr<TrackSource>()>& open) {
  Answers answers;
  std::unique_ptr<TrackSource> source;
  answers.opened = ThrownBy([&] { source = open(); });
  if (!source) return answers;
  answers.tracks = source->tracks();
  for (size_t i = 0; i < answers.tracks.size(); ++i) {
    TrackBytes read;
    answers.failures.push_back(ThrownBy([&] { read = source->Read(i); }));
    answers.read.push_back(read);
    Digest streamed;
    answers.failures.push_back(ThrownBy([&] {
      source->Stream(i, [&](const uint8_t* bytes, size_t size) {
        streamed.Add(bytes, size);
      });
    }));
    answers.streamed.push_back(streamed);
  }
  return answers;
}

TEST(ReaderModuleTest, ItsSourcesAnswerAsTheSourcesThemselves) {
  AlbumFolder album;
  album.AddPictures(2);
  ASSERT_TRUE(album.Run().finished);
  TempFolder work;
  const fs::path missing = work.path() / "missing";
  const fs::path empty = work.path() / "empty.cue";
  WriteBytes(empty, {});
  // One track whose file is not there, one whose file is too short.
  const fs::path faulty = work.path() / "faulty.cue";
  WriteBytes(work.path() / "short.bin", std::vector<uint8_t>(100, 1));
  const std::string sheet =
      "FILE \"gone.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n"
      "FILE \"short.bin\" BINARY\nTRACK 02 AUDIO\nINDEX 01 00:00:02\n";
  WriteBytes(faulty, std::vector<uint8_t>(sheet.begin(), sheet.end()));

  using Own =
      std::unique_ptr<TrackSource> (*)(FileSystem & files, const std::string&);
  using Module =
      std::unique_ptr<TrackSource> (ModuleReader::*)(const std::string&) const;
  const struct {
    Own own;
    Module module;
    std::string where;
  } cases[] = {
      {NewTrackSource, &ModuleReader::OpenTrackSource, album.folder()},
      {NewDiscSource, &ModuleReader::OpenDisc,
       Album(album.folder()).CueSheetPath()},
      {NewTrackSource, &ModuleReader::OpenTrackSource, missing.string()},
      {NewCueSheetSource, &ModuleReader::OpenCueSheet, missing.string()},
      {NewDiscSource, &ModuleReader::OpenDisc, missing.string()},
      {NewTrackSource, &ModuleReader::OpenTrackSource, work.path().string()},
      {NewCueSheetSource, &ModuleReader::OpenCueSheet, work.path().string()},
      {NewCueSheetSource, &ModuleReader::OpenCueSheet, empty.string()},
      {NewCueSheetSource, &ModuleReader::OpenCueSheet, faulty.string()},
  };
  const ModuleReader reader(PlatformFileSystem(), {ROVIVAR_READER_MODULE_FILE});
  int read_tracks = 0;
  int failed_reads = 0;
  for (const auto& c : cases) {
    const Answers own =
        AnswersOf([&] { return c.own(PlatformFileSystem(), c.where); });
    const Answers module =
        AnswersOf([&] { return (reader.*c.module)(c.where); });
    const std::string& what = c.where;
    ExpectSame(module.opened, own.opened, what);
    ASSERT_EQ(module.tracks.size(), own.tracks.size()) << what;
    for (size_t i = 0; i < own.tracks.size(); ++i) {
      const TrackEntry& a = module.tracks[i];
      const TrackEntry& b = own.tracks[i];
      EXPECT_EQ(a.number, b.number) << what;
      EXPECT_EQ(a.file, b.file) << what;
      EXPECT_EQ(a.offset, b.offset) << what;
      EXPECT_EQ(a.length, b.length) << what;
      EXPECT_EQ(a.name_case_differs, b.name_case_differs) << what;
      EXPECT_EQ(a.fault, b.fault) << what;
      EXPECT_EQ(a.reason, b.reason) << what;
      EXPECT_EQ(module.read[i].bytes, own.read[i].bytes) << what << " " << i;
      EXPECT_EQ(module.read[i].start, own.read[i].start) << what;
      EXPECT_EQ(module.read[i].length, own.read[i].length) << what;
      EXPECT_EQ(module.streamed[i], own.streamed[i]) << what << " " << i;
    }
    ASSERT_EQ(module.failures.size(), own.failures.size()) << what;
    for (size_t i = 0; i < own.failures.size(); ++i) {
      ExpectSame(module.failures[i], own.failures[i], what);
      (module.failures[i].thrown ? failed_reads : read_tracks) += 1;
    }
  }
  // The cases are worth something only if the module read some tracks and
  // failed others.
  EXPECT_GT(read_tracks, 0);
  EXPECT_GT(failed_reads, 0);
}

// What the caller's sink or room throws comes back to the caller as it
// was thrown, not as the module's failure, and the source reads on.
TEST(ReaderModuleTest, WhatTheCallersOwnCallsThrowComesBackWhole) {
  AlbumFolder album;
  album.AddPictures(1);
  ASSERT_TRUE(album.Run().finished);
  const ModuleReader reader(PlatformFileSystem(), {ROVIVAR_READER_MODULE_FILE});
  const auto source = reader.OpenTrackSource(album.folder());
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
