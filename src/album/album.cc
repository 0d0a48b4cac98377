// Paths are the program folder joined as it is with a fixed infix, so a
// folder at the root of a drive yields two separators in a row.
#include "album/album.h"

#include "platform/file.h"

namespace rovivar {
namespace {

std::string Join(const std::string& program_folder, const char* folder,
                 const std::string& name) {
  return program_folder + kPathSeparator + folder + kPathSeparator + name;
}

}  // namespace

std::string ProgramFolderForm(const std::string& folder) {
  size_t end = folder.find_last_not_of(kPathSeparator);
  if (end == std::string::npos) return folder.substr(0, 1);  // the root
  // A drive's root ("D:\") keeps its separator, as the platform writes it.
  if (end == 1 && folder[1] == ':' && folder.size() > 2) ++end;
  return folder.substr(0, end + 1);
}

std::string PicturePath(const std::string& program_folder, int track_index) {
  return Join(program_folder, "Files", std::to_string(track_index) + ".bmp");
}

std::string ClipPath(const std::string& program_folder, int track_index) {
  return Join(program_folder, "Files", std::to_string(track_index) + ".wav");
}

std::string TrackPath(const std::string& program_folder, int track_index) {
  return Join(program_folder, "CD", std::to_string(track_index) + ".bin");
}

std::string CueSheetPath(const std::string& program_folder) {
  return Join(program_folder, "CD", "VEDA.cue");
}

}  // namespace rovivar
