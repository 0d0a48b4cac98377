#include "source/cue_sheet_parser.h"

#include <libcue.h>
#include <sys/types.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "platform/file.h"
#include "source/track_source.h"

namespace rovivar {
namespace {

// libcue copies a name into a buffer of 1,024 bytes and cuts a longer one
// short without a word: a name this long may not be the whole name.
constexpr size_t kLongestWholeName = 1'021;

// libcue's scanner keeps its state from one parse to the next: a sheet
// that ends inside a FILE, TITLE or REM line leaves it there, and the next
// sheet's first words are taken for that line's rest. Parsing this after
// every sheet brings the scanner back to its first state from any other;
// it ends in a whole sheet, since a failed parse leaks what libcue built.
constexpr char kScannerReset[] =
    "x\nx\nFILE x BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n";

[[noreturn]] void NotACueSheet(const std::string& path,
                               const std::string& why = "") {
  throw FileError(
      path, why.empty() ? "not a cue sheet" : "not a cue sheet (" + why + ")");
}

// libcue prints what it finds wrong to stderr, and its scanner echoes to
// stdout what it cannot match. While it parses, both go to a sink that
// drops the text and counts its bytes: the program's output stays clean,
// and a complaint shows. The scanner takes stdout for its own at its first
// call, so the sink is never closed, and no second copy of this parser
// may be in the process: the programs and tests have it from the reader
// module alone.
size_t written_by_libcue = 0;  // under ParseAlone's lock

ssize_t CountAndDrop(void*, const char*, size_t size) {
  written_by_libcue += size;
  return static_cast<ssize_t>(size);
}

FILE* Sink() {
  static FILE* const sink = [] {
    cookie_io_functions_t io{};
    io.write = CountAndDrop;
    FILE* file = fopencookie(nullptr, "w", io);
    if (file) std::setvbuf(file, nullptr, _IONBF, 0);  // counted at once
    return file;
  }();
  if (!sink) throw std::bad_alloc();
  return sink;
}

class LibcueOutput {
 public:
  LibcueOutput() : out_(stdout), err_(stderr) {
    written_by_libcue = 0;
    stdout = Sink();
    stderr = Sink();
  }
  ~LibcueOutput() {
    stdout = out_;
    stderr = err_;
  }
  LibcueOutput(const LibcueOutput&) = delete;
  LibcueOutput& operator=(const LibcueOutput&) = delete;

  bool Complained() const { return written_by_libcue > 0; }

 private:
  FILE* out_;
  FILE* err_;
};

using CdPointer = std::unique_ptr<Cd, decltype(&cd_delete)>;

// One parse at a time: libcue's parser and scanner live in globals.
CdPointer ParseAlone(const std::string& text, bool* complained) {
  static std::mutex libcue;
  std::lock_guard<std::mutex> turn(libcue);
  LibcueOutput output;
  CdPointer cd(cue_parse_string(text.c_str()), cd_delete);
  *complained = output.Complained();
  cd_delete(cue_parse_string(kScannerReset));
  return cd;
}

}  // namespace

std::vector<CueTrack> ParseCueSheet(const std::string& path, std::string text) {
  // A byte order mark, as some Windows editors write, is no part of it.
  constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
  if (text.compare(0, 3, kByteOrderMark) == 0) text.erase(0, 3);
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    throw FileError(path, kEmptyCueSheetReason);
  }
  // libcue reads up to the first NUL byte, which no text file holds.
  if (text.find('\0') != std::string::npos) NotACueSheet(path);
  // The scanner makes up the last line's end only every other parse.
  text += '\n';

  bool complained = false;
  const CdPointer cd = ParseAlone(text, &complained);
  if (!cd || complained) NotACueSheet(path);

  std::vector<CueTrack> tracks;
  std::vector<long> first_index;  // each track's INDEX 00, else INDEX 01
  for (int n = 1; n <= cd_get_ntrack(cd.get()); ++n) {
    const Track* track = cd_get_track(cd.get(), n);
    const std::string number = "track " + std::to_string(n);
    const char* file = track_get_filename(track);
    if (!file) NotACueSheet(path, number + " names no file");
    if (std::strlen(file) >= kLongestWholeName) {
      NotACueSheet(path, number + " names a file too long");
    }
    CueTrack cue_track;
    cue_track.file = file;
    cue_track.audio = track_get_mode(track) == MODE_AUDIO;
    cue_track.start = track_get_start(track);
    if (cue_track.start < 0) NotACueSheet(path, number + " has no INDEX 01");
    cue_track.length = track_get_length(track);
    const long pregap = track_get_index(track, 0);
    first_index.push_back(pregap >= 0 ? pregap : cue_track.start);
    tracks.push_back(cue_track);
  }
  // libcue sets a length from the next track's first INDEX when the two
  // share a file, and leaves -1 otherwise, so a next track one sector
  // early looks like a file's last: look at the order as well.
  for (size_t i = 0; i + 1 < tracks.size(); ++i) {
    const bool same_file = tracks[i].file == tracks[i + 1].file;
    if (tracks[i].length < -1 ||
        (same_file && first_index[i + 1] < tracks[i].start)) {
      NotACueSheet(path, "track " + std::to_string(i + 2) +
                             " begins before track " + std::to_string(i + 1));
    }
  }
  // libcue takes no sheet without a track, but says so nowhere.
  if (tracks.empty()) throw FileError(path, kTracklessCueSheetReason);
  return tracks;
}

}  // namespace rovivar
