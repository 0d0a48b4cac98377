// Byte files as the album needs them: a probe, positioned reads, and
// writes that report every failure. They go through the file system they
// are handed (platform/file_system.h).
#ifndef ROVIVAR_PLATFORM_FILE_H_
#define ROVIVAR_PLATFORM_FILE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace rovivar {

// The separator this platform joins folder and file names with.
extern const char kPathSeparator;

// Whether this platform's file systems match names without regard to case.
extern const bool kFileNamesIgnoreCase;

// The system's words for `error`, from the C library or the standard
// library alike: on Windows its own messages, so that one reason reads
// the same wherever it came from ("File not found", never also "No such
// file or directory").
std::string SystemReason(const std::error_code& error);

// Any failure to open, read, write or close a file: which file, what kind
// of failure, and why in the system's words.
//
// Every reason, the system's or the program's, is a fragment that the
// fronts print after "path: " or inside a sentence ("there but does not
// open (reason)"): no full stop ends it, and the program's own start in
// lower case unless with a name written otherwise ("libpng could not
// encode", "FFmpeg has no decoder"). The system's and a library's words
// are passed on as they come, but for a Windows message's full stop.
class FileError : public std::runtime_error {
 public:
  enum class Kind {
    kNotThere,    // no such name, or a folder on its way is missing
    kNotAFile,    // there, but a folder, device or the like
    kNotAFolder,  // there, but not a folder
    kNotRead,     // there, but it did not open or read
    kNotWritten,  // it, or a name in its folder, could not be written
    kMalformed,   // it read, but what it holds is not what it must be
    // The program's own part failed or is not there: a module that does
    // not load, or what this build leaves out. No fault of the file's.
    kNotSupported,
  };

  // Most failures are found by reading what a file holds.
  FileError(const std::string& path, const std::string& reason,
            Kind kind = Kind::kMalformed);
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }
  Kind kind() const { return kind_; }

 private:
  std::string path_;
  std::string reason_;
  Kind kind_;
};

class FileSystem;

// True when `path` names a regular file (links followed) that opens for
// reading. Never throws: every failure answers false.
bool FileExists(FileSystem& files, const std::string& path);

class ReadableFile;
class WritableFile;

// A file opened for reading bytes. Only regular files open.
class InputFile {
 public:
  InputFile(FileSystem& files, const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to `size` bytes from `offset` on; fewer only at the end of
  // the file.
  size_t ReadAt(uint64_t offset, uint8_t* bytes, size_t size);
  // Its length in bytes now.
  uint64_t Size();
  void Close();

 private:
  std::unique_ptr<ReadableFile> file_;
};

// What an output file makes of a file of its name that is there already.
enum class Existing {
  kEmptied,      // cut to nothing first
  kWrittenOver,  // kept: its bytes change only where written or cut off
};

// A file opened for writing bytes, created when it is not there.
class OutputFile {
 public:
  OutputFile(FileSystem& files, const std::string& path,
             Existing existing = Existing::kEmptied);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Appends all of `bytes`.
  void Write(const uint8_t* bytes, size_t size);
  void Write(const std::string& text);
  // Sets the length; the bytes gained read as zeros and take no space
  // where the file system allows it. The write position stays where it
  // was.
  void SetSize(uint64_t size);
  // Reports what only shows when the file is closed; closing again does
  // nothing. The destructor closes a file left open by a failure, whose
  // cause is already known.
  void Close();

 private:
  std::unique_ptr<WritableFile> file_;
};

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_FILE_H_
