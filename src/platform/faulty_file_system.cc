/*
 * Wraps another file system and throws a FileError where a fault matches the call and its path,
 * else passes the call on. The files it opens are wrapped too: they look up their faults once, at
 * opening, and a writer counts its own bytes against them. Writers also draw on one room shared by
 * the whole file system, through TakeRoom, which a mutex guards; the list of faults is read
 * without that lock.
 */
#include "platform/faulty_file_system.h"

#include <algorithm>

namespace rovivar {
namespace {

bool IsSeparator(char c) { return c == '/' || c == kPathSeparator; }

// Whether `path` is `tail` or ends in a separator and `tail`.
bool EndsWithPart(const std::string& path, const std::string& tail) {
  // Compares from the end, any separator matching any other, so that a fault written with '/' also
  // hits paths joined with the platform's own.
  if (path.size() < tail.size()) return false;
  const size_t start = path.size() - tail.size();
  for (size_t i = 0; i < tail.size(); ++i) {
    const char a = path[start + i], b = tail[i];
    if (a != b && !(IsSeparator(a) && IsSeparator(b))) return false;
  }
  // The match must begin at a whole name: "1.bin" hits "CD/1.bin" but not "CD/11.bin", where a '1'
  // stands before it.
  return start == 0 || IsSeparator(path[start - 1]);
}

class FaultyReadableFile final : public ReadableFile {
 public:
  FaultyReadableFile(std::unique_ptr<ReadableFile> file, const Fault* fault,
                     const std::string& path)
      : file_(std::move(file)), fault_(fault), path_(path) {}

  size_t ReadAt(uint64_t offset, uint8_t* bytes, size_t size) override {
    // A read fault stops every read at any offset; its room is not looked at. Size and Close still
    // work.
    if (fault_ != nullptr) {
      throw FileError(path_, fault_->reason, fault_->kind);
    }
    return file_->ReadAt(offset, bytes, size);
  }
  uint64_t Size() override { return file_->Size(); }
  void Close() override { file_->Close(); }

 private:
  std::unique_ptr<ReadableFile> file_;
  const Fault* fault_;
  const std::string path_;
};

class FaultyWritableFile final : public WritableFile {
 public:
  // Both faults are found here, so one added after the opening does not reach this file.
  FaultyWritableFile(std::unique_ptr<WritableFile> file,
                     FaultyFileSystem& files, const std::string& path)
      : file_(std::move(file)),
        files_(files),
        path_(path),
        write_(files.Find(FaultAt::kWrite, path)),
        set_size_(files.Find(FaultAt::kSetSize, path)) {}

  void Write(const uint8_t* bytes, size_t size) override {
    size_t wanted = size;
    const Fault* stop = nullptr;
    // With a room of 10 and 8 bytes written, a write of 5 is cut to 2, and the fault is thrown
    // once those are in the file. A write that ends exactly at the room passes.
    if (write_ != nullptr && written_ + size > write_->room) {
      wanted = size_t(write_->room - std::min(written_, write_->room));
      stop = write_;
    }
    // The shared room may cut the write further, so the bytes passed on obey both limits.
    const size_t fits = files_.TakeRoom(wanted);
    file_->Write(bytes, fits);
    written_ += fits;
    length_ = std::max(length_, written_);
    // The full disk is reported ahead of the file's own fault, because it stopped the write
    // sooner.
    if (fits < wanted) {
      throw FileError(path_, files_.full_reason(),
                      FileError::Kind::kNotWritten);
    }
    if (stop != nullptr) throw FileError(path_, stop->reason, stop->kind);
  }

  void SetSize(uint64_t size) override {
    // Thrown before any room is taken or the file is touched, so the length stays as it was.
    if (set_size_ != nullptr && size > set_size_->room) {
      throw FileError(path_, set_size_->reason, set_size_->kind);
    }
    // Where lengths are written out, the bytes gained take room as
    // written ones do.
    if (!files_.sparse() && size > length_) {
      // Growing from 100 to 150 takes 50 bytes of room. When fewer are left, those are used up and
      // the file keeps its length.
      const uint64_t gained = size - length_;
      const uint64_t fits = files_.TakeRoom(size_t(gained));
      if (fits < gained) {
        throw FileError(path_, files_.full_reason(),
                        FileError::Kind::kNotWritten);
      }
    }
    file_->SetSize(size);
    length_ = size;
  }

  void Close() override { file_->Close(); }

 private:
  std::unique_ptr<WritableFile> file_;
  FaultyFileSystem& files_;
  const std::string path_;
  const Fault* const write_;
  const Fault* const set_size_;
  uint64_t written_ = 0;
  // Its length, as far as this file made it.
  uint64_t length_ = 0;
};

}  // namespace

void FaultyFileSystem::Add(const Fault& fault) { faults_.push_back(fault); }

void FaultyFileSystem::LimitRoom(uint64_t room, const std::string& reason,
                                 bool sparse) {
  std::lock_guard<std::mutex> lock(room_mutex_);
  limited_ = true;
  room_ = room;
  full_reason_ = reason;
  sparse_ = sparse;
}

bool FaultyFileSystem::sparse() const {
  std::lock_guard<std::mutex> lock(room_mutex_);
  return sparse_;
}

const Fault* FaultyFileSystem::Find(FaultAt at, const std::string& path) const {
  // The first fault added wins where several match, so a narrow one must be added before a broader
  // one to count.
  for (const Fault& fault : faults_) {
    if (fault.at == at && EndsWithPart(path, fault.path)) return &fault;
  }
  return nullptr;
}

size_t FaultyFileSystem::TakeRoom(size_t size) {
  std::lock_guard<std::mutex> lock(room_mutex_);
  if (!limited_) return size;
  // Taking the smaller of the two keeps the unsigned room from wrapping below zero: 5 asked of 3
  // left gives 3, and later calls get 0.
  const size_t taken = size_t(std::min<uint64_t>(size, room_));
  room_ -= taken;
  return taken;
}

void FaultyFileSystem::ThrowIfFault(FaultAt at, const std::string& path) const {
  if (const Fault* fault = Find(at, path)) {
    throw FileError(path, fault->reason, fault->kind);
  }
}

std::unique_ptr<ReadableFile> FaultyFileSystem::OpenForReading(
    const std::string& path) {
  ThrowIfFault(FaultAt::kOpenForReading, path);
  return std::make_unique<FaultyReadableFile>(target().OpenForReading(path),
                                              Find(FaultAt::kRead, path), path);
}

std::unique_ptr<WritableFile> FaultyFileSystem::OpenForWriting(
    const std::string& path, Existing existing) {
  ThrowIfFault(FaultAt::kOpenForWriting, path);
  return std::make_unique<FaultyWritableFile>(
      target().OpenForWriting(path, existing), *this, path);
}

FileStatus FaultyFileSystem::Probe(const std::string& path) {
  FileStatus status = target().Probe(path);
  const Fault* fault = Find(FaultAt::kOpenForReading, path);
  // A reason the real probe found is kept; the fault only speaks for a file that would otherwise
  // have opened.
  if (fault != nullptr && status.reason.empty()) status.reason = fault->reason;
  return status;
}

std::vector<FolderEntry> FaultyFileSystem::ListFolder(const std::string& path) {
  ThrowIfFault(FaultAt::kList, path);
  return target().ListFolder(path);
}

Room FaultyFileSystem::RoomIn(const std::string& folder) {
  Room room = target().RoomIn(folder);
  std::lock_guard<std::mutex> lock(room_mutex_);
  if (limited_) {
    // Never tells of more than the real folder has, even where the limit set is larger.
    room.free_bytes = std::min(room.free_bytes, room_);
    room.sparse = sparse_;
  }
  return room;
}

bool FaultyFileSystem::MakeFolder(const std::string& path) {
  ThrowIfFault(FaultAt::kMakeFolder, path);
  return target().MakeFolder(path);
}

void FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  // Checked before the target is called, so a stopped rename leaves both names as they were.
  ThrowIfFault(FaultAt::kRename, to);
  target().Rename(from, to);
}

}  // namespace rovivar
