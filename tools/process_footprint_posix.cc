/*
 * Reads both figures from Linux's /proc/self; the descriptor count includes the one opened for the
 * listing itself, so compare counts taken the same way.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "process_footprint.h"

namespace rovivar {

int OpenDescriptors() {
  namespace fs = std::filesystem;
  return int(std::distance(fs::directory_iterator("/proc/self/fd"),
                           fs::directory_iterator()));
}

long long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return -1;
}

}  // namespace rovivar
