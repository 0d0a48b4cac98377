// Byte files as the album needs them: a probe, positioned reads, and
// writes that report every failure. One implementation per platform.
#ifndef ROVIVAR_PLATFORM_FILE_H_
#define ROVIVAR_PLATFORM_FILE_H_

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace rovivar {

// The separator this platform joins folder and file names with.
extern const char kPathSeparator;

// Whether this platform's file systems match names without regard to case.
extern const bool kFileNamesIgnoreCase;

// Whether two names differ at most in the letter case of ASCII letters.
bool SameIgnoringCase(const std::string& a, const std::string& b);

// Any failure to open, read, write or close a file: which file, and why.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& path, const std::string& reason);
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

// True when `path` names a regular file (links followed) that opens for
// reading. Never throws: every failure answers false.
bool FileExists(const std::string& path);

// A file opened for reading bytes. Only regular files open.
class InputFile {
 public:
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to `size` bytes from `offset` on; fewer only at the end of
  // the file.
  size_t ReadAt(uint64_t offset, uint8_t* bytes, size_t size);
  void Close();

 private:
  std::string path_;
  intptr_t handle_;
};

// What an output file makes of a file of its name that is there already.
enum class Existing {
  kEmptied,      // cut to nothing first
  kWrittenOver,  // kept: its bytes change only where written or cut off
};

// A file opened for writing bytes, created when it is not there.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path,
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
  std::string path_;
  intptr_t handle_;
};

}  // namespace rovivar

#endif  // ROVIVAR_PLATFORM_FILE_H_
