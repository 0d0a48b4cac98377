// The parts of the file layer that every platform shares.
#include "platform/file.h"

namespace rovivar {

FileError::FileError(const std::string& path, const std::string& reason)
    : std::runtime_error(path + ": " + reason), path_(path), reason_(reason) {}

void OutputFile::Write(const std::string& text) {
  Write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace rovivar
