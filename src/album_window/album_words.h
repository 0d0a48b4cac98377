// The album window's words: what a snapshot and a command's end tell the
// user, the same in each view. Only how to burn differs by platform, and
// each view hands its own words for that in.
#ifndef ROVIVAR_ALBUM_WINDOW_ALBUM_WORDS_H_
#define ROVIVAR_ALBUM_WINDOW_ALBUM_WORDS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "album_window/album_model.h"

namespace rovivar {

// The fits a window offers for photos, in its order, by the names
// prepare's --fit takes (and the window's memory keeps).
struct FitChoice {
  const char* name;
  Fit fit;
};
extern const FitChoice kFitChoices[4];
// The place of the fit named `name` among them; 0 (crop) for a name it
// does not know.
size_t FitIndex(const std::string& name);

std::string ErrorWords(const FileError& error);
// "601 MB", rounded to the nearest megabyte.
std::string Megabytes(uint64_t bytes);

// "Rovivar Album — NAME", NAME the album folder's; without a folder the
// program's name alone.
std::string WindowTitle(const std::string& folder);
// "32 pictures, 7 with sound — a disc holds 98; the image in CD is up to
// date", or why Files does not read.
std::string SummaryLine(const AlbumSnapshot& snapshot);
// What the grid shows in place of cells: how to start, or how to add.
std::string EmptyGridWords(bool album_open);
// The lines under the grid: what could not be checked, the album's and
// the image's findings, then each cell's, in check's own words.
std::vector<std::string> FindingLines(const AlbumSnapshot& snapshot);
// A cell's two lines under its picture: "track 1" (or "not on this
// disc"), and its clip's length and findings ("♪ 2.5 s  ! 1 finding").
std::string CellTrackWords(const AlbumCell& cell);
std::string CellNoteWords(const AlbumCell& cell);
// What the large view says under a picture: its source photo.
std::string SourceWords(const AlbumCell& cell);
// The progress bar's words: "photo 3 of 30", "track 4 of 31".
std::string ProgressWords(bool making, long done, long total);

// Makes `folder` an album (MakeNewAlbum), for "New album…": why it was
// not made, in words, or empty when it was.
std::string MakeNewAlbumOrSayWhy(FileSystem& files, const std::string& folder);

// What a view offers after a command, as a button.
enum class AlbumOffer { kNone, kLeaveOut, kRemoveStaleTracks, kReadAgain };

struct OutcomeWords {
  std::vector<std::string> lines;
  AlbumOffer offer = AlbumOffer::kNone;
  std::string offer_label;
};

// A command's end in words. `folder` is the album's; `burn` says how to
// burn the cue sheet on this platform; `stale` are the track files CD
// holds that the new cue sheet does not name, after a make.
OutcomeWords TellOutcome(const CommandOutcome& outcome,
                         const std::string& folder, const std::string& burn,
                         const std::vector<StaleTrack>& stale);

}  // namespace rovivar

#endif  // ROVIVAR_ALBUM_WINDOW_ALBUM_WORDS_H_
