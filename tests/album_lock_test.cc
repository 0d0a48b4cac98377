// The album's lock as each platform keeps it: who may hold it together,
// what those it keeps out are told, and that neither a lock file left
// behind nor a folder the lock made outlives its use.
#include "files/album_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "album_fixture.h"
#include "platform/file_system.h"
#include "platform/process.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

const LockOwner kMake = {"rovivar-cli", "make"};
const LockOwner kCheck = {"rovivar-cli", "check"};

std::string This() { return " (process " + std::to_string(ProcessId()) + ")"; }

AlbumLockAttempt Lock(const AlbumFolder& album, AlbumAccess access,
                      const LockOwner& owner) {
  return LockAlbum(PlatformFileSystem(), Album(album.folder()), access, owner);
}

std::string LockFileText(const AlbumFolder& album) {
  return ReadText(album.path() / kAlbumLockName);
}

TEST(AlbumLockTest, ReadersShareItAndAWriterHoldsItAlone) {
  struct Case {
    AlbumAccess first;
    LockOwner owner;
    AlbumAccess second;
    std::string refusal;  // empty: the second is taken too
  };
  const Case cases[] = {
      {AlbumAccess::kRead, kCheck, AlbumAccess::kRead, ""},
      {AlbumAccess::kRead, kCheck, AlbumAccess::kChange,
       " is being read by rovivar-cli check" + This()},
      {AlbumAccess::kChange, kMake, AlbumAccess::kRead,
       " is being changed by rovivar-cli make" + This()},
      {AlbumAccess::kChange, kMake, AlbumAccess::kChange,
       " is being changed by rovivar-cli make" + This()},
      {AlbumAccess::kCreate, kMake, AlbumAccess::kCreate,
       " is being changed by rovivar-cli make" + This()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.first) * 10 + int(c.second));
    AlbumFolder album;
    AlbumLockAttempt first = Lock(album, c.first, c.owner);
    ASSERT_TRUE(first.lock);
    AlbumLockAttempt second = Lock(album, c.second, kMake);
    if (c.refusal.empty()) {
      EXPECT_TRUE(second.lock);
      EXPECT_FALSE(second.holder);
      continue;
    }
    EXPECT_FALSE(second.lock);
    ASSERT_TRUE(second.holder);
    EXPECT_EQ(BusyWords(album.folder(), *second.holder),
              album.folder() + c.refusal);
    // Once the first lets go, the album is free.
    first.lock.reset();
    EXPECT_TRUE(Lock(album, c.second, kMake).lock);
  }
}

// A holder's record as it may be found: whole, cut short, of an older
// form or of none.
TEST(AlbumLockTest, ThoseKeptOutAreToldWhatTheRecordSays) {
  struct Case {
    std::string record;
    AlbumAccess kept_out;
    std::string words;
  };
  const Case cases[] = {
      {"program: rovivar-cli\ncommand: make\nprocess: 4711\naccess: change\n",
       AlbumAccess::kChange,
       " is being changed by rovivar-cli make (process 4711)"},
      {"program: rovivar-cli\ncommand: make\nprocess: 47", AlbumAccess::kChange,
       " is in use by rovivar-cli make"},
      {"program: rovivar\nversion: 1\ncommand: drop\n", AlbumAccess::kChange,
       " is in use by rovivar drop"},
      {"process: 12x\n", AlbumAccess::kChange, " is in use by another command"},
      {"", AlbumAccess::kChange, " is in use by another command"},
      // Only a writer keeps a reader out.
      {"", AlbumAccess::kRead, " is being changed by another command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    AlbumFolder album;
    LockAttempt held = PlatformFileSystem().LockFile(
        (album.path() / kAlbumLockName).u8string(), LockMode::kExclusive);
    ASSERT_TRUE(held.lock);
    held.lock->Record(c.record);
    const AlbumLockAttempt kept_out = Lock(album, c.kept_out, kMake);
    EXPECT_FALSE(kept_out.lock);
    ASSERT_TRUE(kept_out.holder);
    EXPECT_EQ(BusyWords(album.folder(), *kept_out.holder),
              album.folder() + c.words);
  }
}

TEST(AlbumLockTest, ALockFileLeftBehindLocksNothing) {
  AlbumFolder album;
  // As a holder that was killed leaves it.
  std::ofstream(album.path() / kAlbumLockName)
      << "program: rovivar-cli\ncommand: make\nprocess: 4711\n"
         "access: change\n";
  {
    const AlbumLockAttempt taken = Lock(album, AlbumAccess::kChange, kCheck);
    ASSERT_TRUE(taken.lock);
    EXPECT_EQ(LockFileText(album),
              "program: rovivar-cli\ncommand: check\nprocess: " +
                  std::to_string(ProcessId()) + "\naccess: change\n");
  }
  // A writer that lets go leaves no record to mislead.
  EXPECT_EQ(LockFileText(album), "");
}

TEST(AlbumLockTest, AFolderTheLockMadeGoesAgainUnlessSomethingIsInIt) {
  TempFolder work;
  const fs::path album = work.path() / "new" / "album";
  for (const bool filled : {false, true}) {
    SCOPED_TRACE(filled);
    {
      const AlbumLockAttempt taken =
          LockAlbum(PlatformFileSystem(), Album(album.u8string()),
                    AlbumAccess::kCreate, kMake);
      ASSERT_TRUE(taken.lock);
      EXPECT_TRUE(fs::is_directory(album));
      if (filled) fs::create_directory(album / "Files");
    }
    EXPECT_EQ(fs::exists(album), filled);
    EXPECT_EQ(fs::exists(work.path() / "new"), filled);
    EXPECT_FALSE(fs::exists(album / kAlbumLockName));
  }
  // An album that is not there needs no lock to read or change: none is
  // made.
  for (const AlbumAccess access : {AlbumAccess::kRead, AlbumAccess::kChange}) {
    const fs::path none = work.path() / "none";
    EXPECT_TRUE(
        LockAlbum(PlatformFileSystem(), Album(none.u8string()), access, kMake)
            .lock);
    EXPECT_FALSE(fs::exists(none));
  }
}

}  // namespace
}  // namespace rovivar
