// rovivar-cli run while another process holds an album's lock: a command
// that would change the album, or read it while it changes, refuses at
// once, names the holder and leaves every file as it was; readers share
// it; and a holder that is killed leaves the album free.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "album_fixture.h"
#include "example_photos.h"
#include "files/album_lock.h"
#include "process.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// Another process that holds `album`'s lock, as `program command` would,
// until it is killed.
class Holder {
 public:
  Holder(const fs::path& album, const std::string& access,
         const std::string& command)
      : said_(album.parent_path() / (album.filename().string() + ".held")) {
    pid_ = StartProcess(
        {ROVIVAR_LOCK_HOLDER, album.string(), access, "rovivar-cli", command},
        "", said_.string());
    const auto give_up =
        std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadText(said_) != "held\n") {
      if (std::chrono::steady_clock::now() > give_up) {
        ADD_FAILURE() << "the holder did not take the lock";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~Holder() { Kill(); }

  pid_t pid() const { return pid_; }
  std::string Words(const std::string& doing, const std::string& command) {
    return " is being " + doing + " by rovivar-cli " + command + " (process " +
           std::to_string(pid_) + ")";
  }
  // As a user's kill -9 or a crash ends it: with no chance to let go.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    WaitProcess(pid_);
    pid_ = 0;
    fs::remove(said_);
  }

 private:
  fs::path said_;
  pid_t pid_ = 0;
};

// What a file is found as: its bytes, or for the filler, which no command
// writes but in full, its length and time of writing.
struct Found {
  std::vector<uint8_t> bytes;
  uintmax_t size = 0;
  fs::file_time_type written;
  bool operator==(const Found& o) const {
    return bytes == o.bytes && size == o.size && written == o.written;
  }
};

// Every name below `folder`, with what its file holds, but the lock file.
std::map<std::string, Found> Snapshot(const fs::path& folder) {
  std::map<std::string, Found> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().filename() == kAlbumLockName) continue;
    Found& found = files[fs::relative(entry.path(), folder).string()];
    if (!entry.is_regular_file()) continue;
    found.size = entry.file_size();
    found.written = entry.last_write_time();
    if (found.size < (1 << 20)) found.bytes = ReadBytes(entry.path());
  }
  return files;
}

// A made album of two pictures, and a picture to prepare from.
class AlbumLockCommandTest : public testing::Test {
 protected:
  AlbumLockCommandTest() {
    album_.AddPictures(2);
    EXPECT_TRUE(album_.Run().finished);
    other_.AddPicture(0);
    EXPECT_TRUE(other_.Run().finished);
    WriteExamplePhoto(0, photo_, 40, 30);
  }
  AlbumFolder album_;
  AlbumFolder other_;
  TempFolder work_;
  const std::string photo_ = (work_.path() / "photo.jpg").string();
};

TEST_F(AlbumLockCommandTest, WhatMeetsAWriterRefusesAtOnceAndChangesNothing) {
  const std::string a = album_.folder();
  const std::string sheet = (work_.path() / "sheet.png").string();
  const std::string fresh = (work_.path() / "fresh").string();
  const std::vector<std::vector<std::string>> commands = {
      {"make", a},
      {a},
      {"prepare", photo_, "-o", a, "--force"},
      {"prepare", photo_, "-o", a, "--force", "--make"},
      {"extract", other_.folder(), "-o", a, "--force"},
      {"check", a},
      {"preview", a, "-o", sheet},
      {"extract", a, "-o", fresh},
      {"burn", a, "--simulate", "--device", "/no/writer"},
  };
  Holder holder(album_.path(), "change", "make");
  const auto before = Snapshot(album_.path());
  for (std::vector<std::string> command : commands) {
    SCOPED_TRACE(command.front());
    command.insert(command.begin(), ROVIVAR_CLI);
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult r = RunProcess(command);
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::seconds(10));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err,
              "rovivar-cli: " + a + holder.Words("changed", "make") + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Snapshot(album_.path()), before);
    EXPECT_FALSE(fs::exists(sheet));
    EXPECT_FALSE(fs::exists(fresh));
  }
}

TEST_F(AlbumLockCommandTest, ReadersShareTheAlbumAndKeepWritersOut) {
  const std::string a = album_.folder();
  Holder reader(album_.path(), "read", "check");
  const auto before = Snapshot(album_.path());
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{ROVIVAR_CLI, "make", a},
        std::vector<std::string>{ROVIVAR_CLI, "prepare", photo_, "-o", a,
                                 "--force"}}) {
    SCOPED_TRACE(command[1]);
    const ProcessResult r = RunProcess(command);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err,
              "rovivar-cli: " + a + reader.Words("read", "check") + "\n");
    EXPECT_EQ(Snapshot(album_.path()), before);
  }
  const ProcessResult check = RunProcess({ROVIVAR_CLI, "check", a});
  EXPECT_EQ(check.exit_code, 0) << check.err;
  const std::string sheet = (work_.path() / "sheet.png").string();
  const ProcessResult preview =
      RunProcess({ROVIVAR_CLI, "preview", a, "-o", sheet});
  EXPECT_EQ(preview.exit_code, 0) << preview.err;
  EXPECT_TRUE(fs::exists(sheet));
}

TEST_F(AlbumLockCommandTest, AKilledHolderLeavesTheAlbumFree) {
  Holder holder(album_.path(), "change", "make");
  holder.Kill();
  // Its record is still there, and means nothing.
  EXPECT_NE(ReadText(album_.path() / kAlbumLockName), "");
  const ProcessResult prepare =
      RunProcess({ROVIVAR_CLI, "prepare", photo_, "-o", album_.folder(),
                  "--force", "--make"});
  EXPECT_EQ(prepare.exit_code, 0) << prepare.err;
  EXPECT_FALSE(fs::exists(album_.files() / "1.bmp"));
  EXPECT_EQ(ReadText(album_.cd() / "VEDA.cue"), other_.CueSheet());
}

TEST_F(AlbumLockCommandTest, ASplitRefusesWhenAnyOfItsAlbumsIsHeld) {
  fs::create_directories(work_.path() / "photos");
  for (int k = 0; k <= kMaxPictures; ++k) {
    fs::copy_file(photo_,
                  work_.path() / "photos" / ("p" + std::to_string(k) + ".jpg"));
  }
  const fs::path second = work_.path() / "album-2";
  fs::create_directory(second);
  Holder holder(second, "change", "make");
  const std::string album = (work_.path() / "album").string();
  const ProcessResult r =
      RunProcess({ROVIVAR_CLI, "prepare", (work_.path() / "photos").string(),
                  "-o", album, "--split"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "rovivar-cli: " + second.string() +
                       holder.Words("changed", "make") + "\n");
  // The first album, made to be locked, is gone again.
  EXPECT_FALSE(fs::exists(album + "-1"));
  EXPECT_EQ(Snapshot(second), (std::map<std::string, Found>{}));
}

// An album from elsewhere whose lock file is a link: the file it leads to
// is never written, and the commands say why they do not start.
TEST_F(AlbumLockCommandTest, ALockFileThatIsALinkIsNeverFollowed) {
  const fs::path target = work_.path() / "profile";
  std::ofstream(target) << "mine\n";
  fs::create_symlink(target, album_.path() / kAlbumLockName);
  for (const char* command : {"make", "check"}) {
    SCOPED_TRACE(command);
    const ProcessResult r = RunProcess({ROVIVAR_CLI, command, album_.folder()});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "rovivar-cli: " + std::string(command) +
                         " did not start: the lock of " + album_.folder() +
                         " cannot be taken\nrovivar-cli: " + album_.folder() +
                         "/.rovivar-lock: a symbolic link, which a lock does "
                         "not follow\n");
  }
  EXPECT_EQ(ReadText(target), "mine\n");
}

}  // namespace
}  // namespace rovivar
