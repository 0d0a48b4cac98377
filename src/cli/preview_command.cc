// `preview SOURCE -o SHEET.png`: what the disc will show, decoded from its
// tracks, as a contact sheet; with --sounds, what it will play.
#include <memory>

#include "cli/command.h"
#include "cli/console.h"
#include "cli/read_back.h"
#include "platform/file.h"
#include "platform/path.h"
#include "png/grey_png.h"
#include "preview/preview_run.h"
#include "util/number_text.h"

namespace rovivar {
namespace {

struct PreviewArguments {
  SourceArguments source;
  PreviewPlace place;
};

// What the run took away: leftovers of its own, and forced, the sounds of
// tracks this album does not have.
void ReportRemoved(const PreviewOutcome& outcome, const std::string& sounds) {
  if (outcome.leftovers_removed > 0) {
    Message("removed " +
            (outcome.leftovers_removed == 1
                 ? std::string("a file that an interrupted preview had")
                 : Count(int64_t(outcome.leftovers_removed)) +
                       " files that interrupted previews had") +
            " left half written");
  }
  const std::vector<std::string>& removed = outcome.sounds_removed;
  if (removed.empty()) return;
  Message("removed " +
          (removed.size() == 1
               ? "1 track sound from " + sounds +
                     " that this album has no track for: "
               : Count(int64_t(removed.size())) + " track sounds from " +
                     sounds + " that this album has no tracks for: ") +
          ListedNames(removed));
}

// Why the place was refused, after its path.
std::string Refusal(const PreviewOutcome& outcome, const PreviewPlace& place) {
  const std::string another = "; give the sheet another name";
  switch (outcome.refused) {
    case PreviewRefusal::kNone:
      break;
    case PreviewRefusal::kSheetIsCueSheet:
      return place.sheet + ": it is the cue sheet the preview reads" + another;
    case PreviewRefusal::kSheetIsTrack:
      return place.sheet + ": it is the file of track " +
             std::to_string(outcome.refused_track) +
             ", which the preview reads" + another;
    case PreviewRefusal::kSheetNotPng:
      return place.sheet +
             ": it is there and is not a PNG file; --force writes over it";
    case PreviewRefusal::kSoundsHeld: {
      const std::vector<std::string>& held = outcome.held;
      return place.sounds + ": it holds " +
             (held.size() == 1
                  ? "a track sound already (" + held[0] +
                        "); --force replaces it"
                  : Count(int64_t(held.size())) + " track sounds already (" +
                        held.front() + " ... " + held.back() +
                        "); --force replaces them");
    }
  }
  return "";
}

// A failure before anything was written, and why.
int NothingWritten(const std::string& source, const std::string& why) {
  Message("cannot preview " + source + "; nothing was written\n" + why);
  return kExitFailed;
}

int Preview(const Env& env, const PreviewArguments& arguments) {
  const std::unique_ptr<AlbumLock> lock =
      HoldSource(env, arguments.source, "preview");
  if (!lock) return kExitFailed;
  std::vector<TrackReport> reports;
  std::vector<int> sounds;
  try {
    const std::unique_ptr<TrackSource> source =
        OpenSource(env.reader, arguments.source);
    const PreviewOutcome outcome =
        PreviewAlbum(env.files, *source, arguments.place, EncodeGreyPng);
    if (outcome.refused != PreviewRefusal::kNone) {
      return NothingWritten(arguments.source.where,
                            Refusal(outcome, arguments.place));
    }
    ReportRemoved(outcome, arguments.place.sounds);
    reports = outcome.tracks;
    sounds = outcome.sounds_written;
  } catch (const FileError& error) {
    return NothingWritten(arguments.source.where, error.what());
  }
  if (ReportNoTrackRead(arguments.source.where, reports)) {
    return kExitFailed;
  }
  const bool all_read = ReportTracks(reports);
  std::vector<std::string> crossed;
  for (const TrackReport& report : reports) {
    if (report.filler || report.problem == ReadBackProblem::kNone) continue;
    crossed.push_back(std::to_string(report.index) + "?");
  }
  if (!crossed.empty()) {
    Message(crossed.size() == 1
                ? "the sheet crosses out cell " + crossed[0] +
                      ": its track gives no picture"
                : "the sheet crosses out cells " + ListedNames(crossed) +
                      ": their tracks give no picture");
  }
  const size_t pictures = PictureTracks(reports);
  Print("contact sheet of " + std::to_string(pictures) +
        (pictures == 1 ? " track: " : " tracks: ") + arguments.place.sheet);
  if (!arguments.place.sounds.empty()) {
    if (sounds.empty()) {
      Message("no sound was written: no track holds picture frames");
    } else {
      const std::string first =
          JoinPath(arguments.place.sounds, TrackSoundName(sounds.front()));
      Print(sounds.size() == 1 ? "its sound: " + first
                               : "their sounds: " + first + " ...");
    }
  }
  return all_read ? kExitDone : kExitFailed;
}

}  // namespace

Command AddPreviewCommand(CLI::App& cli) {
  CLI::App* preview = cli.add_subcommand(
      "preview",
      "Draws a contact sheet of what the disc will show, decoded from the "
      "tracks: cell k is picture k.bmp, played as track k + 1. A track that "
      "gives no picture is crossed out and named, and the command then "
      "exits 1. All or nothing: on a failure the files there were stay as "
      "they were.");
  auto arguments = std::make_shared<PreviewArguments>();
  AddSourceOptions(*preview, arguments->source);
  preview
      ->add_option("-o,--output", arguments->place.sheet, "the sheet to write")
      ->required()
      ->type_name("SHEET.png")
      ->check(kNotEmpty);
  preview
      ->add_option("--sounds", arguments->place.sounds,
                   "also write each track's sound into FOLDER as "
                   "track01.wav, ... (8-bit mono 44,100 Hz)")
      ->type_name("FOLDER")
      ->check(kNotEmpty);
  preview->add_flag("--force", arguments->place.force,
                    "write over a SHEET.png that is no PNG file, and replace "
                    "the track sounds FOLDER holds, removing those of tracks "
                    "this album does not have");
  return {preview,
          [arguments](const Env& env) { return Preview(env, *arguments); }};
}

}  // namespace rovivar
