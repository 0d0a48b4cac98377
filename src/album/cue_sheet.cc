#include "album/cue_sheet.h"

#include <cstdio>

#include "album/album.h"

namespace rovivar {

std::string CueEntry(int track_index) {
  // The format names track files "k.BIN"; where names are matched by case
  // the entry must name the file as it is created.
  const char* extension = kFileNamesIgnoreCase ? ".BIN" : ".bin";
  char track_number[16];
  std::snprintf(track_number, sizeof track_number, "%02d", track_index + 1);
  std::string entry = "FILE " + std::to_string(track_index) + extension +
                      " BINARY\r\n" + "TRACK " + track_number + " AUDIO\r\n";
  if (track_index > 0) entry += "PREGAP 00:02:00\r\n";
  entry += "INDEX 01 00:00:00\r\n";
  return entry;
}

CueSheet::CueSheet(FileSystem& files, const Album& album)
    : file_(files, album.CueSheetPath()) {}

void CueSheet::WriteCueEntry(int track_index) {
  file_.Write(CueEntry(track_index));
}

void CueSheet::Close() { file_.Close(); }

}  // namespace rovivar
