/*
 * Works on names and paths as text alone, without asking the file system, so a name need not exist
 * to be read or shortened.
 */
#include "check/file_state.h"

#include <cctype>

#include "platform/file.h"

namespace rovivar {

int LeadingNumber(const std::string& name) {
  constexpr size_t kMostDigits = 9;  // fits an int
  size_t digits = 0;
  while (digits < name.size() &&
         std::isdigit(static_cast<unsigned char>(name[digits]))) {
    ++digits;
  }
  // "0.bmp" gives 0 and "10.bmp" gives 10, but "007.bmp" gives -1.
  if (digits == 0 || digits > kMostDigits || (name[0] == '0' && digits > 1)) {
    return -1;
  }
  return std::stoi(name.substr(0, digits));
}

std::string WithoutLeadingZeros(const std::string& name) {
  size_t zeros = 0;
  // The last digit stays even when it is a zero: "000.bmp" gives "0.bmp".
  while (zeros + 1 < name.size() && name[zeros] == '0' &&
         std::isdigit(static_cast<unsigned char>(name[zeros + 1]))) {
    ++zeros;
  }
  return name.substr(zeros);
}

std::string InAlbum(const std::string& album, const std::string& path) {
  // With the separator in the prefix, a sibling such as "album2" is not taken to lie in "album".
  const std::string prefix = album + kPathSeparator;
  if (path.compare(0, prefix.size(), prefix) != 0) return path;
  return path.substr(prefix.size());
}

}  // namespace rovivar
