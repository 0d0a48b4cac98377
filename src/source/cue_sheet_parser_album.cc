// The Windows build reads only the cue sheets the album maker writes: the
// entries of tracks 0, 1, ... as CueEntry writes them, in either letter
// case of the track files' names, which is how a Linux make and a Windows
// make differ. Any other sheet needs the Linux build's parser.
#include "album/album.h"
#include "album/cue_sheet.h"
#include "platform/file.h"
#include "source/cue_sheet_parser.h"
#include "source/track_source.h"
#include "util/letter_case.h"

namespace rovivar {

std::vector<CueTrack> ParseCueSheet(const std::string& path, std::string text) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    throw FileError(path, kEmptyCueSheetReason);
  }
  std::vector<CueTrack> tracks;
  size_t at = 0;
  while (at < text.size() && int(tracks.size()) <= kMaxPictures) {
    const std::string entry = CueEntry(int(tracks.size()));
    if (!SameIgnoringCase(text.substr(at, entry.size()), entry)) break;
    // The entry's first line is FILE, the track file's name, BINARY.
    const std::string file_line = entry.substr(0, entry.find('\r'));
    const size_t name_begin = file_line.find(' ') + 1;
    CueTrack track;
    track.file =
        text.substr(at + name_begin, file_line.rfind(' ') - name_begin);
    tracks.push_back(track);
    at += entry.size();
  }
  if (at < text.size()) {
    throw FileError(path,
                    "not a cue sheet the album maker wrote, the only kind "
                    "this build reads");
  }
  return tracks;
}

}  // namespace rovivar
