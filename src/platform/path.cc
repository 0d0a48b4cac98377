/*
 * Splits, joins and compares UTF-8 path strings by turning each into a std::filesystem path and
 * back; the disk is not consulted.
 */
#include "platform/path.h"

#include <algorithm>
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

std::string FileStem(const std::string& path) {
  return fs::u8path(path).stem().u8string();
}

std::string FileEnding(const std::string& path) {
  return fs::u8path(path).extension().u8string();
}

bool IsWithin(const std::string& folder, const std::string& path) {
  const fs::path root = fs::u8path(folder), below = fs::u8path(path);
  // Whole parts are compared, not characters, so "a/bc" is not within "a/b". A `path` with fewer
  // parts than `folder` ends the match before root.end() and gives false.
  return std::mismatch(root.begin(), root.end(), below.begin(), below.end())
             .first == root.end();
}

}  // namespace rovivar
