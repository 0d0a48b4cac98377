// A file system that fails where it is told to and passes every other
// call on: a full disk, a file that does not open or does not read, as
// any user and without mounts. For tests, handed to the run they test.
#ifndef ROVIVAR_PLATFORM_FAULTY_FILE_SYSTEM_H_
#define ROVIVAR_PLATFORM_FAULTY_FILE_SYSTEM_H_

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace rovivar {

// The call a fault stops.
enum class FaultAt {
  kOpenForReading,  // and the probe's answer whether it opens
  kRead,
  kOpenForWriting,
  kWrite,    // once `room` bytes went into the file
  kSetSize,  // to more than `room` bytes
  kMakeFolder,
  kRename,  // the fault's path is the name given
  kList,
};

struct Fault {
  FaultAt at;
  // The path, or its last parts: "1.bin" stops every 1.bin, "CD/1.bin"
  // only the one in a folder CD.
  std::string path;
  std::string reason;
  FileError::Kind kind = FileError::Kind::kNotWritten;
  uint64_t room = 0;
};

class FaultyFileSystem : public FileSystemWrapper {
 public:
  explicit FaultyFileSystem(FileSystem& target = PlatformFileSystem())
      : FileSystemWrapper(target) {}

  // Faults are added before the files they hit are opened, by the thread
  // that uses the file system or while no other does.
  void Add(const Fault& fault);
  // Every file written together takes no more than `room` bytes more;
  // the write past it fails with `reason`, as on a full disk, having
  // written what fits. Lengths set without writing take no room where
  // `sparse`, else as much as writing them would. RoomIn tells of this
  // room from then on.
  void LimitRoom(uint64_t room, const std::string& reason, bool sparse = true);

  std::unique_ptr<ReadableFile> OpenForReading(
      const std::string& path) override;
  std::unique_ptr<WritableFile> OpenForWriting(const std::string& path,
                                               Existing existing) override;
  FileStatus Probe(const std::string& path) override;
  std::vector<FolderEntry> ListFolder(const std::string& path) override;
  Room RoomIn(const std::string& folder) override;
  bool MakeFolder(const std::string& path) override;
  void Rename(const std::string& from, const std::string& to) override;

  // The fault at `at` for `path`, if any; for the files opened here.
  const Fault* Find(FaultAt at, const std::string& path) const;
  // Takes up to `size` bytes of the room left, and returns how many it
  // took; all of them where no room was set.
  size_t TakeRoom(size_t size);
  const std::string& full_reason() const { return full_reason_; }
  // Whether lengths set without writing take no room.
  bool sparse() const;

 private:
  void ThrowIfFault(FaultAt at, const std::string& path) const;

  // Its files keep pointers to their faults: a deque keeps them valid
  // while more are added.
  std::deque<Fault> faults_;
  mutable std::mutex room_mutex_;
  bool limited_ = false;
  uint64_t room_ = 0;
  bool sparse_ = true;
  std::string full_reason_;
};

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_FAULTY_FILE_SYSTEM_H_
