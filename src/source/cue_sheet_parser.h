// A cue sheet's text read: the tracks it names, each with its file and its
// place there. On Linux with libcue (cue_sheet_parser.cc, the only file
// that calls it); on Windows only the sheets the album maker writes
// (cue_sheet_parser_album.cc).
#ifndef ROVIVAR_SOURCE_CUE_SHEET_PARSER_H_
#define ROVIVAR_SOURCE_CUE_SHEET_PARSER_H_

#include <string>
#include <vector>

namespace rovivar {

struct CueTrack {
  std::string file;  // as its FILE line names it
  bool audio = true;
  long start = 0;  // INDEX 01, in sectors from the file's start
  // In sectors, to the next track's first INDEX in the same file; -1 for
  // the last track of its file, which runs to the file's end.
  long length = -1;
};

// The tracks in order, at least one. Throws FileError(path, ...) for a
// text that is not a cue sheet: an empty one, anything libcue complains about,
// and sheets whose tracks lack an INDEX 01 or come out of order; on Windows,
// any sheet make did not write. Safe from any thread; libcue keeps its
// state in globals, so parses take turns.
std::vector<CueTrack> ParseCueSheet(const std::string& path, std::string text);

}  // namespace rovivar

#endif  // ROVIVAR_SOURCE_CUE_SHEET_PARSER_H_
