// The file layer behaves the same on every platform it is built for (this
// suite also runs as the Windows build's, under Wine).
#include "platform/file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "album_fixture.h"
#include "platform/faulty_file_system.h"
#include "platform/file_system.h"
#include "platform/folder_swap.h"

namespace rovivar {
namespace {

TEST(FileTest, SetSizeKeepsTheWritePositionAndCloseTwiceIsHarmless) {
  TempFolder folder;
  const std::string path = (folder.path() / "out.bin").u8string();
  FileSystem& files = PlatformFileSystem();
  OutputFile out(files, path);
  out.Write("abc");
  out.SetSize(10);  // a hole of zeros after "abc"
  out.Write("de");  // lands at 3, not at 10
  out.SetSize(6);   // cuts the last zeros again
  out.Close();
  out.Close();
  EXPECT_EQ(ReadBytes(folder.path() / "out.bin"),
            (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e', 0}));

  InputFile in(files, path);
  uint8_t byte = 0;
  EXPECT_EQ(in.ReadAt(4, &byte, 1), 1u);
  EXPECT_EQ(byte, 'e');
  in.Close();
  in.Close();
}

// A file there already is emptied first, or written over where written
// and kept elsewhere; a missing one is made either way.
TEST(FileTest, AnExistingFileIsEmptiedOrWrittenOver) {
  const struct {
    Existing existing;
    std::vector<uint8_t> after;
  } cases[] = {
      {Existing::kEmptied, {'x', 'y'}},
      {Existing::kWrittenOver, {'x', 'y', '3', '4', '5'}},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const auto there = folder.path() / "there.bin";
    WriteBytes(there, {'1', '2', '3', '4', '5'});
    OutputFile out(PlatformFileSystem(), there.u8string(), c.existing);
    out.Write("xy");
    out.Close();
    EXPECT_EQ(ReadBytes(there), c.after);

    const auto fresh = folder.path() / "fresh.bin";
    OutputFile made(PlatformFileSystem(), fresh.u8string(), c.existing);
    made.Write("xy");
    made.Close();
    EXPECT_EQ(ReadBytes(fresh), (std::vector<uint8_t>{'x', 'y'}));
  }
}

// The probe tells what a name is, and why it does not open as a file in
// the words an InputFile's error has; the error's kind tells the caller
// "not there" from "there but not a file".
TEST(FileTest, TheProbeAndTheErrorTellWhatANameIs) {
  TempFolder folder;
  WriteBytes(folder.path() / "file.bin", {1, 2, 3});
  std::filesystem::create_directory(folder.path() / "folder");
  const struct {
    const char* name;
    FileType type;
    uint64_t size;
    FileError::Kind kind;  // of the error opening it, where it does not
  } cases[] = {
      {"file.bin", FileType::kFile, 3, FileError::Kind::kMalformed},
      {"folder", FileType::kFolder, 0, FileError::Kind::kNotAFile},
      {"missing.bin", FileType::kMissing, 0, FileError::Kind::kNotThere},
      {"missing/file.bin", FileType::kMissing, 0, FileError::Kind::kNotThere},
      {"file.bin/file.bin", FileType::kMissing, 0, FileError::Kind::kNotThere},
  };
  FileSystem& files = PlatformFileSystem();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder.path() / c.name).u8string();
    const FileStatus status = files.Probe(path);
    EXPECT_EQ(status.type, c.type);
    EXPECT_EQ(status.size, c.size);
    EXPECT_EQ(status.NameTaken(), c.type != FileType::kMissing);
    EXPECT_EQ(FileExists(files, path), c.type == FileType::kFile);
    if (c.type == FileType::kFile) {
      EXPECT_EQ(status.reason, "");
      continue;
    }
    try {
      InputFile file(files, path);
      ADD_FAILURE() << "opened";
    } catch (const FileError& error) {
      EXPECT_EQ(error.kind(), c.kind);
      EXPECT_EQ(error.path(), path);
      EXPECT_EQ(error.reason(), status.reason);
    }
  }
}

TEST(FileTest, AFolderListsItsNamesAndAFileDoesNot) {
  TempFolder folder;
  WriteBytes(folder.path() / "a.bin", {1});
  std::filesystem::create_directory(folder.path() / "b");
  FileSystem& files = PlatformFileSystem();
  std::vector<FolderEntry> entries = files.ListFolder(folder.path().u8string());
  std::sort(entries.begin(), entries.end(),
            [](const auto& x, const auto& y) { return x.name < y.name; });
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "a.bin");
  EXPECT_EQ(entries[0].type, FileType::kFile);
  EXPECT_EQ(entries[1].name, "b");
  EXPECT_EQ(entries[1].type, FileType::kFolder);
  const struct {
    const char* name;
    FileError::Kind kind;
  } cases[] = {
      {"a.bin", FileError::Kind::kNotAFolder},
      {"missing", FileError::Kind::kNotThere},
  };
  for (const auto& c : cases) {
    const std::string path = (folder.path() / c.name).u8string();
    try {
      files.ListFolder(path);
      ADD_FAILURE() << c.name << " listed";
    } catch (const FileError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.name;
      // One name in one set of words for a name that is not there, as
      // opening a file says it, the system's own on Windows.
      if (c.kind == FileError::Kind::kNotThere) {
        EXPECT_EQ(error.reason(), files.Probe(path).reason);
      }
    }
  }
}

TEST(FileTest, TwoFoldersSwapTheirContent) {
  TempFolder folder;
  FileSystem& files = PlatformFileSystem();
  const std::string a =
      files.MakeUniqueFolder((folder.path() / "a-").u8string());
  const std::string b = (folder.path() / "b").u8string();
  EXPECT_TRUE(files.MakeFolder(b));
  EXPECT_FALSE(files.MakeFolder(b));
  WriteBytes(std::filesystem::u8path(a) / "in-a", {});
  WriteBytes(std::filesystem::u8path(b) / "in-b", {});
  ExchangeFolders(files, a, b);
  EXPECT_TRUE(
      FileExists(files, (std::filesystem::u8path(b) / "in-a").u8string()));
  EXPECT_TRUE(
      FileExists(files, (std::filesystem::u8path(a) / "in-b").u8string()));
  files.RemoveAll(a);
  EXPECT_FALSE(files.Probe(a).NameTaken());
}

// The faults a test puts in front of the file system hit the files they
// name and no other, and a file that fills the room left keeps what fit.
TEST(FileTest, FaultsHitTheFilesTheyName) {
  TempFolder folder;
  const std::string full = "No space left on device";
  FaultyFileSystem faulty;
  faulty.Add({FaultAt::kOpenForReading, "locked.bin", "Permission denied",
              FileError::Kind::kNotRead});
  faulty.Add(
      {FaultAt::kWrite, "CD/short.bin", full, FileError::Kind::kNotWritten, 4});
  faulty.LimitRoom(10, full);
  WriteBytes(folder.path() / "locked.bin", {1});
  const std::string locked = (folder.path() / "locked.bin").u8string();
  EXPECT_FALSE(FileExists(faulty, locked));
  EXPECT_EQ(faulty.Probe(locked).reason, "Permission denied");
  EXPECT_THROW((InputFile{faulty, locked}), FileError);

  std::filesystem::create_directory(folder.path() / "CD");
  const struct {
    const char* name;
    size_t kept;  // of 6 bytes written
  } cases[] = {
      {"CD/short.bin", 4},  // its own fault; the room left is 6
      {"short.bin", 6},     // no fault of its own; the room left is 0
      {"more.bin", 0},
  };
  for (const auto& c : cases) {
    const auto path = folder.path() / c.name;
    OutputFile out(faulty, path.u8string());
    try {
      out.Write("abcdef");
      EXPECT_EQ(c.kept, 6u) << c.name;
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), path.u8string());
      EXPECT_EQ(error.reason(), full);
      EXPECT_EQ(error.kind(), FileError::Kind::kNotWritten);
    }
    out.Close();
    EXPECT_EQ(ReadBytes(path).size(), c.kept) << c.name;
  }
}

}  // namespace
}  // namespace rovivar
