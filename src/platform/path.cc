#include "platform/path.h"

#include <filesystem>

namespace rovivar {

namespace fs = std::filesystem;

std::string JoinPath(const std::string& folder, const std::string& name) {
  return (fs::u8path(folder) / fs::u8path(name)).u8string();
}

std::string FileName(const std::string& path) {
  return fs::u8path(path).filename().u8string();
}

std::string ParentFolder(const std::string& path) {
  return fs::u8path(path).parent_path().u8string();
}

}  // namespace rovivar
