/*
 * Checks first that nothing in the way forbids the preview, then turns one pass over the tracks
 * into staged waves and sheet cells, and puts the results in place together at the end. A refusal
 * returns before the first change to a file. The number in a sound's file name is the link between
 * runs: it is written into the name, then parsed back to tell which sounds in the folder this run
 * replaces and which it removes. Until the commit, leaving by a return or an exception drops the
 * staged work.
 */
#include "preview/preview_run.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "files/clip_wave.h"
#include "files/made_folders.h"
#include "files/run_leftovers.h"
#include "files/staged_files.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "preview/contact_sheet.h"
#include "util/letter_case.h"

namespace rovivar {

std::string TrackSoundName(int number) {
  char name[32];
  // Padded to two digits, so that sorting by name is sorting by track up to 99: 7 gives
  // "track07.wav", which comes before "track10.wav".
  std::snprintf(name, sizeof name, "track%02d.wav", number);
  return name;
}

std::optional<int> TrackSoundNumber(const std::string& name) {
  const std::string spelled = kFileNamesIgnoreCase ? Lowercase(name) : name;
  const std::string start = "track", end = ".wav";
  // The length is tested first: it leaves at least one character for the number and keeps the
  // subtraction below from wrapping. "track.wav" has 9 characters, 5 + 4, and is turned away here.
  if (spelled.size() <= start.size() + end.size() ||
      spelled.compare(0, start.size(), start) != 0 ||
      spelled.compare(spelled.size() - end.size(), end.size(), end) != 0) {
    return {};
  }
  const std::string digits =
      spelled.substr(start.size(), spelled.size() - start.size() - end.size());
  if (digits.size() != 2 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) {
        // The cast matters: isdigit is undefined for a negative char, which a byte of a non-ASCII
        // name can be.
        return std::isdigit(static_cast<unsigned char>(c));
      })) {
    return {};
  }
  // Two decimal digits are all that is left, so stoi can neither throw nor overflow; "08" gives 8.
  return std::stoi(digits);
}

namespace {

// What every PNG file starts with.
constexpr uint8_t kPngSignature[] = {0x89, 'P',  'N',  'G',
                                     '\r', '\n', 0x1a, '\n'};

// The encoder's failure is the sheet's: it names the file it was for.
std::vector<uint8_t> SheetBytes(const std::vector<SheetCell>& cells,
                                GreyPngEncoder encode,
                                const std::string& sheet_path) {
  try {
    return EncodeContactSheet(cells, encode);
  } catch (const std::runtime_error& error) {
    throw FileError(sheet_path, error.what(), FileError::Kind::kNotWritten);
  }
}

bool StartsAsPng(FileSystem& files, const std::string& path) {
  uint8_t start[sizeof kPngSignature] = {};
  try {
    InputFile file(files, path);
    // A file shorter than the signature, an empty one included, ends here.
    if (file.ReadAt(0, start, sizeof start) != sizeof start) return false;
  } catch (const FileError&) {
    return false;  // what does not read is no sheet of ours either
  }
  return std::equal(std::begin(start), std::end(start),
                    std::begin(kPngSignature));
}

// Whether the sheet's path names what the source reads, or, unforced,
// anything there but a PNG file.
void CheckSheetPlace(FileSystem& files, TrackSource& source,
                     const PreviewPlace& place, PreviewOutcome& outcome) {
  const std::string& sheet = place.sheet;
  // With nothing at the path there is nothing to lose, so the comparisons are skipped.
  if (!files.Probe(sheet).NameTaken()) return;
  if (files.SameFile(sheet, source.name())) {
    outcome.refused = PreviewRefusal::kSheetIsCueSheet;
    return;
  }
  for (const TrackEntry& track : source.tracks()) {
    if (files.SameFile(sheet, track.file)) {
      outcome.refused = PreviewRefusal::kSheetIsTrack;
      outcome.refused_track = track.number;
      return;
    }
  }
  // Force lifts only this test; the two above hold even when forced, since they protect what is
  // still to be read.
  if (!place.force && !StartsAsPng(files, sheet)) {
    outcome.refused = PreviewRefusal::kSheetNotPng;
  }
}

// The track sounds `folder` holds, by name.
std::vector<std::string> TrackSoundsIn(FileSystem& files,
                                       const std::string& folder) {
  std::vector<std::string> names;
  // A folder not there yet counts as holding nothing, and PreviewAlbum makes it later.
  if (files.Probe(folder).type != FileType::kFolder) return names;
  for (const FolderEntry& entry : files.ListFolder(folder)) {
    if (TrackSoundNumber(entry.name)) names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

PreviewOutcome PreviewAlbum(FileSystem& files, TrackSource& source,
                            const PreviewPlace& place,
                            GreyPngEncoder encode_sheet) {
  PreviewOutcome outcome;
  CheckSheetPlace(files, source, place, outcome);
  if (outcome.refused != PreviewRefusal::kNone) return outcome;
  // Listed before anything is written, so these are earlier sounds only; the list serves both the
  // refusal and the removal below.
  const std::vector<std::string> held =
      place.sounds.empty() ? std::vector<std::string>()
                           : TrackSoundsIn(files, place.sounds);
  if (!held.empty() && !place.force) {
    outcome.refused = PreviewRefusal::kSoundsHeld;
    outcome.held = held;
    return outcome;
  }
  const std::string sheet_name = FileName(place.sheet);
  outcome.leftovers_removed = RemoveLeftoverFiles(
      files, ParentFolder(place.sheet),
      [&](const std::string& name) { return name == sheet_name; });
  if (!place.sounds.empty()) {
    outcome.leftovers_removed +=
        RemoveLeftoverFiles(files, place.sounds, [](const std::string& name) {
          return TrackSoundNumber(name).has_value();
        });
  }
  // Declared before the staged files and so destroyed after them: on failure the folder is dealt
  // with once they are gone.
  MadeFolders made(files);
  if (!place.sounds.empty()) made.Make(place.sounds);
  StagedFiles staged(files);
  std::set<int> written;
  std::vector<SheetCell> cells;
  outcome.tracks = ReadBackTracks(
      source, [&](const TrackReport& report, const DecodedTrack& decoded) {
        // A cell is added even for a track that failed, since a cell's place on the sheet is its
        // position in this list.
        SheetCell cell{int(report.index), std::nullopt};
        if (report.problem == ReadBackProblem::kNone) {
          cell.picture = decoded.picture;
        }
        cells.push_back(cell);
        // Tests the content, not the problem, so a track can lack a picture above and still give
        // its sound here.
        if (!place.sounds.empty() && decoded.content == TrackContent::kFrames) {
          staged.Write(JoinPath(place.sounds, TrackSoundName(report.number)),
                       EncodeClipWave(std::vector<uint8_t>(
                           decoded.samples.begin(), decoded.samples.end())));
          written.insert(report.number);
        }
      });
  // A source of which no track reads is no album: no sheet is drawn of it.
  if (!AnyTrackRead(outcome.tracks)) return outcome;
  staged.Write(place.sheet, SheetBytes(cells, encode_sheet, place.sheet));
  // Sounds of another album's tracks would pass for this one's.
  for (const std::string& name : held) {
    // Safe to dereference, as TrackSoundsIn keeps only names that parse.
    const int number = *TrackSoundNumber(name);
    // One of another case but the same name to the file system is
    // replaced by the rename.
    if (written.count(number) == 0) {
      // With tracks 1 and 2 written and "track01.wav" to "track03.wav" held, only "track03.wav" is
      // removed, and not before the commit.
      staged.RemoveOnCommit(JoinPath(place.sounds, name));
      outcome.sounds_removed.push_back(name);
    }
  }
  staged.Commit();
  // Kept only after the commit, so that a commit that throws still leaves the new folder to be
  // undone.
  made.Keep();
  outcome.sounds_written.assign(written.begin(), written.end());
  return outcome;
}

}  // namespace rovivar
