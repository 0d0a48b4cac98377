// The parts of the file layer that every platform shares: the files go
// through the file system they are handed.
#include "platform/file.h"

#include "platform/file_system.h"

namespace rovivar {

// The joined text is what what() returns; path and reason are also kept apart for callers that
// word their own message.
FileError::FileError(const std::string& path, const std::string& reason,
                     Kind kind)
    : std::runtime_error(path + ": " + reason),
      path_(path),
      reason_(reason),
      kind_(kind) {}

bool FileExists(FileSystem& files, const std::string& path) {
  return files.Probe(path).Opens();
}

InputFile::InputFile(FileSystem& files, const std::string& path)
    : file_(files.OpenForReading(path)) {}

// Defined here rather than in the header, where ReadableFile is only declared: unique_ptr needs
// the whole type to delete it. OutputFile's destructor is here for the same reason.
InputFile::~InputFile() = default;

size_t InputFile::ReadAt(uint64_t offset, uint8_t* bytes, size_t size) {
  return file_->ReadAt(offset, bytes, size);
}

uint64_t InputFile::Size() { return file_->Size(); }

void InputFile::Close() { file_->Close(); }

OutputFile::OutputFile(FileSystem& files, const std::string& path,
                       Existing existing)
    : file_(files.OpenForWriting(path, existing)) {}

OutputFile::~OutputFile() = default;

void OutputFile::Write(const uint8_t* bytes, size_t size) {
  file_->Write(bytes, size);
}

void OutputFile::Write(const std::string& text) {
  // The text goes out byte for byte with its stored size, so zeros inside it are written and no
  // terminator is added.
  Write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void OutputFile::SetSize(uint64_t size) { file_->SetSize(size); }

void OutputFile::Close() { file_->Close(); }

}  // namespace rovivar
