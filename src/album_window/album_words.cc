// The album window's words, from the model's typed snapshot and outcomes.
#include "album_window/album_words.h"

#include <cmath>
#include <iterator>

#include "album_window/album_window.h"
#include "cli/finding_text.h"
#include "files/album_lock.h"
#include "platform/path.h"
#include "util/number_text.h"

namespace rovivar {
namespace {

// Builds the English text the views show, from snapshots, cells, file errors and command outcomes.
// The functions keep no state between calls, and the one table they share is constant. SummaryLine
// and FindingLines word a snapshot, while TellOutcome words the end of a command: first the files
// that were not added, then lines chosen by how the command ended, with TellDone filling in for a
// finished one. An ending may also set an offer and its label, which belong together.
// MakeNewAlbumOrSayWhy is the exception that acts on the disk before it has anything to say.
std::string ImageWords(ImageState image) {
  switch (image) {
    case ImageState::kNone:
      return "CD holds no image yet";
    case ImageState::kUpToDate:
      return "the image in CD is up to date";
    case ImageState::kOlderThanFiles:
      return "the image in CD was made from an older Files";
    case ImageState::kDamaged:
      return "the image in CD does not read";
  }
  // Reached only by a value that matches no case, so a state added without its own words would
  // leave the summary ending in "; ".
  return "";
}

// Gives the reason alone, without capital or full stop, because TellOutcome puts it after "Not
// added: " and the path.
std::string SkipWords(const SkippedFile& file) {
  switch (file.reason) {
    case SkipReason::kNotPictureOrSound:
      return "neither a picture nor a sound, by its ending";
    case SkipReason::kSoundWithoutPicture:
      return "a sound with no picture of its name beside it";
    case SkipReason::kLinkOutside:
      return "a link that leads out of the folder given";
    case SkipReason::kReadAlready:
      return "a link to a folder that was read already";
    case SkipReason::kLinkToNothing:
      return "a link to nothing";
    case SkipReason::kNoSoundTrack:
      return "a video with no sound; its picture goes without a clip";
    // The only reason that reads file.instead, the file that holds the name already.
    case SkipReason::kDuplicate:
      return "named like " + FileName(file.instead) + ", which is taken";
  }
  return "";
}

uint64_t TotalBytes(const std::vector<StaleTrack>& tracks) {
  uint64_t bytes = 0;
  for (const StaleTrack& track : tracks) bytes += track.bytes;
  return bytes;
}

// Appends to the lines TellOutcome has already gathered. A command other than these two adds
// nothing here, and its offer stays kNone.
void TellDone(const CommandOutcome& outcome, const std::string& burn,
              const std::vector<StaleTrack>& stale, OutcomeWords& words) {
  if (outcome.command == AlbumCommand::kMake) {
    words.lines.push_back(
        "Made the image of " + std::to_string(outcome.picture_tracks) +
        " pictures and the filler track: " + outcome.cue_sheet);
    for (const Finding& finding : outcome.findings)
      words.lines.push_back("  " + FindingLine(finding));
    words.lines.push_back(burn);
    // With no stale tracks the offer stays kNone, so no removal is put to the user.
    if (stale.empty()) return;
    // Worked out once, so that the line and the button's label name the same size.
    const std::string size = Megabytes(TotalBytes(stale));
    words.lines.push_back("CD holds " + std::to_string(stale.size()) +
                          " track files the new cue sheet does not name, " +
                          size + ", left by a bigger album made earlier.");
    words.offer = AlbumOffer::kRemoveStaleTracks;
    words.offer_label =
        "Remove " + std::to_string(stale.size()) + " old tracks (" + size + ")";
  } else if (outcome.command == AlbumCommand::kRemoveStaleTracks) {
    // Counts what the outcome reports as removed; `stale` is not read on this path.
    words.lines.push_back("Removed " + std::to_string(outcome.removed.size()) +
                          " old track files, " +
                          Megabytes(TotalBytes(outcome.removed)) + ".");
  }
}

}  // namespace

// Crop has to stay first, since FitIndex falls back to place 0. Reordering the rows also changes
// what every index means.
const FitChoice kFitChoices[4] = {{"crop", Fit::kCrop},
                                  {"attention", Fit::kAttention},
                                  {"pad", Fit::kPad},
                                  {"stretch", Fit::kStretch}};

// Compares the text exactly, so "pad" gives 2 but "Pad" gives 0. A caller cannot tell an unknown
// name from "crop" by the result.
size_t FitIndex(const std::string& name) {
  for (size_t i = 0; i < std::size(kFitChoices); ++i)
    if (name == kFitChoices[i].name) return i;
  return 0;
}

std::string ErrorWords(const FileError& error) {
  return error.path() + ": " + error.reason();
}

// Adding half a megabyte before the whole-number division rounds to the nearest: 600,500,000 bytes
// give 601 MB and 499,999 give 0 MB. A megabyte here is a million bytes.
std::string Megabytes(uint64_t bytes) {
  return std::to_string((bytes + 500'000) / 1'000'000) + " MB";
}

std::string WindowTitle(const std::string& folder) {
  if (folder.empty()) return kAlbumWindowTitle;
  return std::string(kAlbumWindowTitle) + " — " + FileName(folder);
}

std::string SummaryLine(const AlbumSnapshot& snapshot) {
  // The reason replaces the whole line, so the counts and the image's state are not shown when it
  // is set.
  if (snapshot.unreadable) return ErrorWords(*snapshot.unreadable);
  return std::to_string(snapshot.pictures) + " pictures, " +
         std::to_string(snapshot.with_sound) + " with sound — a disc holds " +
         std::to_string(kMaxPictures) + "; " + ImageWords(snapshot.image);
}

std::string EmptyGridWords(bool album_open) {
  if (!album_open) {
    return "No album is open.\n\nOpen an album folder with Album > Open "
           "album… (Ctrl+O), or make a new one with Album > New album… "
           "(Ctrl+N).\nThen drop photos here, or add them with Album > Add "
           "photos… (Ctrl+Shift+A).";
  }
  return "Files holds no picture yet.\n\nDrop photos, folders of photos and "
         "sounds here, or add them with Album > Add photos… (Ctrl+Shift+A).";
}

std::vector<std::string> FindingLines(const AlbumSnapshot& snapshot) {
  std::vector<std::string> lines;
  // Neither reason ends the list: whatever findings the snapshot holds still follow. The result is
  // empty when there is nothing to tell.
  if (snapshot.files_unchecked) {
    lines.push_back("Files is not checked: " +
                    ErrorWords(*snapshot.files_unchecked));
  }
  if (snapshot.image_unchecked) {
    lines.push_back("The image in CD is not checked: " +
                    ErrorWords(*snapshot.image_unchecked));
  }
  for (const Finding& finding : snapshot.album_findings)
    lines.push_back(FindingLine(finding));
  for (const Finding& finding : snapshot.image_findings)
    lines.push_back(FindingLine(finding));
  for (const AlbumCell& cell : snapshot.cells)
    for (const Finding& finding : cell.findings)
      lines.push_back(FindingLine(finding));
  return lines;
}

std::string CellTrackWords(const AlbumCell& cell) {
  // The index counts from 0, so cell 0 is "track 1". on_disc alone decides which words are used,
  // not the size of the index.
  return cell.on_disc ? "track " + std::to_string(cell.index + 1)
                      : std::string("not on this disc");
}

// Empty for a cell with neither clip nor findings.
std::string CellNoteWords(const AlbumCell& cell) {
  std::string words;
  // Rounds to tenths before wording: 2.46 becomes 24.6, then 25, then 2.5.
  if (cell.has_clip)
    words = "♪ " + Seconds(std::round(cell.clip_seconds * 10) / 10) + " s";
  if (!cell.findings.empty()) {
    // The two spaces are put in only when a clip's length stands before them. The std::string is
    // needed because two character pointers cannot be added.
    words += (words.empty() ? "" : "  ") + std::string("! ") +
             std::to_string(cell.findings.size()) +
             (cell.findings.size() == 1 ? " finding" : " findings");
  }
  return words;
}

std::string SourceWords(const AlbumCell& cell) {
  return cell.source ? "from " + *cell.source : "its source is not known";
}

std::string ProgressWords(bool making, long done, long total) {
  // While making, `done` counts finished tracks, so the one under way is the next: 3 done of 31
  // reads "track 4 of 31". For photos the count is shown as it is.
  if (making) {
    return "track " + std::to_string(done + 1) + " of " + std::to_string(total);
  }
  return "photo " + std::to_string(done) + " of " + std::to_string(total);
}

std::string MakeNewAlbumOrSayWhy(FileSystem& files, const std::string& folder) {
  try {
    // A holder coming back means the album is in use, and its words are the reason. Only FileError
    // is turned into words below; another exception passes to the caller.
    if (const std::optional<AlbumHolder> holder = MakeNewAlbum(files, folder))
      return BusyWords(folder, *holder);
  } catch (const FileError& error) {
    return "No album was made: " + ErrorWords(error);
  }
  return "";
}

OutcomeWords TellOutcome(const CommandOutcome& outcome,
                         const std::string& folder, const std::string& burn,
                         const std::vector<StaleTrack>& stale) {
  OutcomeWords words;
  // Another name for words.lines, so lines added here and those TellDone adds through `words` land
  // in one list, in order.
  std::vector<std::string>& lines = words.lines;
  // These lines come before the switch, so they are told however the command ended, even when it
  // was cancelled.
  for (const FileError& error : outcome.unusable)
    lines.push_back("Not added: " + ErrorWords(error));
  for (const SkippedFile& skipped : outcome.skipped)
    lines.push_back("Not added: " + skipped.path + ": " + SkipWords(skipped));
  switch (outcome.end) {
    case CommandEnd::kDone:
      TellDone(outcome, burn, stale, words);
      break;
    case CommandEnd::kCancelled:
      lines.push_back("Cancelled: Files is as it was.");
      break;
    // Adds no line, so the result is empty unless some files were not added.
    case CommandEnd::kNothingToDo:
      break;
    case CommandEnd::kBusy:
      lines.push_back(
          "Wait until the album is added to or made: one thing at a time.");
      break;
    case CommandEnd::kHeld:
      // A held reload leaves the view with what it had, so reading again is offered. Other
      // commands get only the statement that nothing changed.
      if (outcome.command == AlbumCommand::kReload) {
        lines.push_back(BusyWords(folder, outcome.holder) +
                        ": what shows may be out of date.");
        words.offer = AlbumOffer::kReadAgain;
        words.offer_label = "Read the album again";
      } else {
        lines.push_back(BusyWords(folder, outcome.holder) +
                        ": nothing was changed.");
      }
      break;
    case CommandEnd::kChangedOutside:
      lines.push_back(
          "Files was changed by another program: it is read again, and "
          "nothing was changed. The steps to undo are gone.");
      break;
    case CommandEnd::kRefused:
      lines.push_back("Nothing was made:");
      for (const Finding& finding : outcome.findings) {
        lines.push_back("  " + FindingLine(finding));
        // The label counts the numbers the finding carries: three of them give "Make without the
        // last 3". Other findings are listed without an offer.
        if (finding.kind() == FindingKind::kPicturesPastLast) {
          words.offer = AlbumOffer::kLeaveOut;
          words.offer_label = "Make without the last " +
                              std::to_string(finding.numbers().size());
        }
      }
      break;
    case CommandEnd::kFailed:
      // The track and the error are separate optionals, so a failure may give two lines, one or
      // none. The track counts from 0, hence the added 1.
      if (outcome.failed_track) {
        lines.push_back("Making track " +
                        std::to_string(*outcome.failed_track + 1) +
                        " failed; CD is as it was.");
      }
      if (outcome.error) lines.push_back(ErrorWords(*outcome.error));
      break;
  }
  return words;
}

}  // namespace rovivar
