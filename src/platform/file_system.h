// Every file-system operation the programs do, behind one interface: the
// platform's own implementation does them, and a test may hand a run
// another in front of it to meet a full disk or a file that does not
// open, as any user and without mounts.
#ifndef ROVIVAR_PLATFORM_FILE_SYSTEM_H_
#define ROVIVAR_PLATFORM_FILE_SYSTEM_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"

namespace rovivar {

// What a name is, links followed.
enum class FileType {
  kMissing,  // nothing, a link to nothing, or a folder on its way missing
  kFile,     // a regular file
  kFolder,
  kDevice,   // a block device, such as a disc drive
  kOther,    // a FIFO, socket or character device
  kUnknown,  // it could not be told
};

// What a probe of a name finds.
struct FileStatus {
  FileType type = FileType::kUnknown;
  // The name is a symbolic link that leads to nothing that can be told:
  // to no name, or round to itself.
  bool broken_link = false;
  uint64_t size = 0;  // of a regular file
  // Why the name does not open as a file for reading, in the words an
  // InputFile's error would have; empty when it opens.
  std::string reason;

  bool Opens() const { return type == FileType::kFile && reason.empty(); }
  // Whether anything, a link to nothing included, has the name, as far as
  // can be told: a name in a folder that does not let it be seen is not.
  bool NameTaken() const {
    return broken_link ||
           (type != FileType::kMissing && type != FileType::kUnknown);
  }
};

// The words for a name that is there but is no folder, where a call that
// wants one finds it so without asking the system.
std::string NotAFolderReason();

// A name in a folder, and what it is, its link followed.
struct FolderEntry {
  std::string name;
  FileType type = FileType::kUnknown;
  bool link = false;
};

// An open file to read from.
class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  // Up to `size` bytes from `offset` on; fewer only at the end.
  virtual size_t ReadAt(uint64_t offset, uint8_t* bytes, size_t size) = 0;
  // Its length in bytes now.
  virtual uint64_t Size() = 0;
  virtual void Close() = 0;
};

// An open file to write to. Closing again does nothing; destroying one
// still open closes it and drops the error, whose cause is known.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual void Write(const uint8_t* bytes, size_t size) = 0;
  virtual void SetSize(uint64_t size) = 0;
  virtual void Close() = 0;
};

// Whether a lock lets others hold the file too: any number of shared
// locks together, or one exclusive lock alone.
enum class LockMode { kShared, kExclusive };

// An advisory lock on a file, held while this lives. The system lets it
// go when the process ends, however it ends, so the file's presence alone
// never means that it is held. A second lock on the file, in this process
// or another, meets this one as any other would.
class FileLock {
 public:
  // Lets the lock go; an exclusive holder empties the file first, so that
  // what it recorded outlives it only when it is killed.
  virtual ~FileLock() = default;
  // Replaces what the file holds with `text`, for those the lock keeps out
  // to read.
  virtual void Record(const std::string& text) = 0;
  // Lets the lock go and removes the file, unless another has it open to
  // lock it, when the file stays for that one. Never throws.
  virtual void ReleaseAndRemove() = 0;
};

// What a try for a lock gives: the lock, or, while another holds it, what
// the file holds, which may be cut short or empty.
struct LockAttempt {
  std::unique_ptr<FileLock> lock;
  std::string holder;
};

// Every call that fails throws FileError naming the path it failed at,
// with the kind of failure and the system's reason, unless it says
// otherwise. Paths are UTF-8.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Regular files only, links followed.
  virtual std::unique_ptr<ReadableFile> OpenForReading(
      const std::string& path) = 0;
  // Creates the file when it is not there.
  virtual std::unique_ptr<WritableFile> OpenForWriting(const std::string& path,
                                                       Existing existing) = 0;
  // Never throws: what cannot be told is kUnknown, with the reason.
  virtual FileStatus Probe(const std::string& path) = 0;
  // The names in a folder, "." and ".." left out, in no set order.
  virtual std::vector<FolderEntry> ListFolder(const std::string& path) = 0;

  // False when a folder of the name is there already.
  virtual bool MakeFolder(const std::string& path) = 0;
  // A file, link or empty folder; false when nothing had the name.
  virtual bool Remove(const std::string& path) = 0;
  // A folder and all it holds, or a file; nothing when neither is there.
  virtual void RemoveAll(const std::string& path) = 0;
  // Gives `from` the name `to`, replacing a file there.
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  // Makes `to` a hard link to the file `from` where the file system
  // allows one, else a copy; a folder is copied whole, links as links.
  virtual void LinkOrCopy(const std::string& from, const std::string& to) = 0;
  // Makes a new folder named `prefix` and a few characters no other
  // folder there has, and returns its path. Fails naming the folder it
  // was to be made in.
  virtual std::string MakeUniqueFolder(const std::string& prefix) = 0;
  // Swaps two folders on one file system in one step: false where the
  // system or the file system has no such swap.
  virtual bool ExchangeFoldersAtOnce(const std::string& a,
                                     const std::string& b) = 0;

  // The absolute path with every link followed, "." and ".." resolved.
  virtual std::string Canonical(const std::string& path) = 0;
  // Whether both names are one file. Never throws: false when either
  // cannot be told.
  virtual bool SameFile(const std::string& a, const std::string& b) = 0;
  // The running executable's own path, links followed.
  virtual std::string ProgramPath() = 0;

  // Takes a lock on `path` at once or not at all, creating the file when
  // it is not there (hidden where names do not hide themselves).
  virtual LockAttempt LockFile(const std::string& path, LockMode mode) = 0;
};

// The platform's own file system, for a program's main to hand down.
FileSystem& PlatformFileSystem();

// A file system that passes every call to another, for one that changes
// a few of them to derive from.
class FileSystemWrapper : public FileSystem {
 public:
  explicit FileSystemWrapper(FileSystem& target) : target_(target) {}
  FileSystem& target() const { return target_; }

  std::unique_ptr<ReadableFile> OpenForReading(
      const std::string& path) override {
    return target_.OpenForReading(path);
  }
  std::unique_ptr<WritableFile> OpenForWriting(const std::string& path,
                                               Existing existing) override {
    return target_.OpenForWriting(path, existing);
  }
  FileStatus Probe(const std::string& path) override {
    return target_.Probe(path);
  }
  std::vector<FolderEntry> ListFolder(const std::string& path) override {
    return target_.ListFolder(path);
  }
  bool MakeFolder(const std::string& path) override {
    return target_.MakeFolder(path);
  }
  bool Remove(const std::string& path) override { return target_.Remove(path); }
  void RemoveAll(const std::string& path) override { target_.RemoveAll(path); }
  void Rename(const std::string& from, const std::string& to) override {
    target_.Rename(from, to);
  }
  void LinkOrCopy(const std::string& from, const std::string& to) override {
    target_.LinkOrCopy(from, to);
  }
  std::string MakeUniqueFolder(const std::string& prefix) override {
    return target_.MakeUniqueFolder(prefix);
  }
  bool ExchangeFoldersAtOnce(const std::string& a,
                             const std::string& b) override {
    return target_.ExchangeFoldersAtOnce(a, b);
  }
  std::string Canonical(const std::string& path) override {
    return target_.Canonical(path);
  }
  bool SameFile(const std::string& a, const std::string& b) override {
    return target_.SameFile(a, b);
  }
  std::string ProgramPath() override { return target_.ProgramPath(); }
  LockAttempt LockFile(const std::string& path, LockMode mode) override {
    return target_.LockFile(path, mode);
  }

 private:
  FileSystem& target_;
};

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_FILE_SYSTEM_H_
