// The album window's memory file: read line by line, written through the
// staging the album's own files use, so that a crash leaves the old one.
#include "app/album_memory.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "files/made_folders.h"
#include "files/staged_files.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/path.h"

namespace rovivar {
namespace {

constexpr char kFolderName[] = "rovivar";
constexpr char kFileName[] = "album-window";
// Enough for any path; a file larger is no memory of ours.
constexpr uint64_t kLargest = 1 << 16;

int Number(const std::string& text) {
  return int(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

std::string AlbumMemoryPath(const char* xdg_config_home, const char* home) {
  std::string folder;
  if (xdg_config_home != nullptr && xdg_config_home[0] == '/') {
    folder = xdg_config_home;
  } else if (home != nullptr && home[0] != '\0') {
    folder = std::string(home) + "/.config";
  } else {
    return "";
  }
  return folder + "/" + kFolderName + "/" + kFileName;
}

AlbumMemory ReadAlbumMemory(FileSystem& files, const std::string& path) {
  AlbumMemory memory;
  if (files.Probe(path).type == FileType::kMissing) return memory;
  InputFile file(files, path);
  const uint64_t size = file.Size();
  if (size > kLargest) {
    throw FileError(path, "is too large for the album window's memory");
  }
  std::string text(size_t(size), '\0');
  text.resize(
      file.ReadAt(0, reinterpret_cast<uint8_t*>(text.data()), text.size()));
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (key == "last-album") memory.last_album = value;
    if (key == "x") memory.x = Number(value);
    if (key == "y") memory.y = Number(value);
    if (key == "width") memory.width = Number(value);
    if (key == "height") memory.height = Number(value);
    if (key == "fit") memory.fit = value;
  }
  return memory;
}

void WriteAlbumMemory(FileSystem& files, const std::string& path,
                      const AlbumMemory& memory) {
  std::ostringstream text;
  // A name with a line break in it would read back as two lines.
  if (memory.last_album.find('\n') == std::string::npos) {
    text << "last-album=" << memory.last_album << "\n";
  }
  text << "x=" << memory.x << "\ny=" << memory.y << "\nwidth=" << memory.width
       << "\nheight=" << memory.height << "\nfit=" << memory.fit << "\n";
  const std::string bytes = text.str();
  MadeFolders folders(files);
  folders.Make(ParentFolder(path));
  StagedFiles staged(files);
  staged.Write(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  staged.Commit();
  folders.Keep();
}

}  // namespace rovivar
