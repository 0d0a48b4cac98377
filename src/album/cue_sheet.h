// VEDA.cue, which tells a CD writing tool the album's track files in
// order: one entry a track, written as the tracks are made.
#ifndef ROVIVAR_ALBUM_CUE_SHEET_H_
#define ROVIVAR_ALBUM_CUE_SHEET_H_

#include <string>

#include "album/album.h"
#include "platform/file.h"

namespace rovivar {

// The lines of the entry for track index k, each ended by CR LF.
std::string CueEntry(int track_index);

class CueSheet {
 public:
  // Creates the album's cue sheet, or empties an existing one.
  CueSheet(FileSystem& files, const Album& album);

  // Appends the entry at once, so a run that fails later leaves the
  // entries of the tracks it began.
  void WriteCueEntry(int track_index);
  void Close();

 private:
  OutputFile file_;
};

}  // namespace rovivar

#endif  // ROVIVAR_ALBUM_CUE_SHEET_H_
