// The parts of the file layer that every platform shares.
#include "platform/file.h"

#include <algorithm>
#include <cctype>

namespace rovivar {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

FileError::FileError(const std::string& path, const std::string& reason)
    : std::runtime_error(path + ": " + reason), path_(path), reason_(reason) {}

void OutputFile::Write(const std::string& text) {
  Write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace rovivar
