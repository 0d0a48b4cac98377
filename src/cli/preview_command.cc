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

namespace rovivar {
namespace {

// An empty `sounds` means that --sounds was not given; the parser refuses an empty folder name, so
// the two cannot be confused.
struct PreviewArguments {
  SourceArguments source;
  std::string sheet;
  std::string sounds;
};

int Preview(const Env& env, const PreviewArguments& arguments) {
  // Held until this function returns, so the album stays locked while its tracks are read. A
  // source that is not an album folder gets a lock object too, so null means only failure, which
  // HoldSource has explained.
  const std::unique_ptr<AlbumLock> lock =
      HoldSource(env, arguments.source, "preview");
  if (!lock) return kExitFailed;
  // Declared outside the try block because the messages below need the reports after the source
  // has been closed.
  std::vector<TrackReport> reports;
  try {
    const std::unique_ptr<TrackSource> source =
        OpenSource(env.reader, arguments.source);
    reports = PreviewAlbum(env.files, *source, arguments.sheet,
                           arguments.sounds, EncodeGreyPng);
  } catch (const FileError& error) {
    Message("cannot preview " + arguments.source.where +
            "; nothing was written\n" + error.what());
    return kExitFailed;
  }
  // Unread tracks do not end the command: the sheet exists by now, so the rest is still reported
  // and the result only decides the exit status.
  const bool all_read = ReportTracks(reports);
  std::vector<std::string> crossed;
  for (const TrackReport& report : reports) {
    // Fillers hold no picture and are passed over. A problem track with index 3 becomes "3?" in
    // the message.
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
        (pictures == 1 ? " track: " : " tracks: ") + arguments.sheet);
  if (!arguments.sounds.empty()) {
    // Names only the first sound file; the dots stand for the others when there is more than one
    // picture track.
    Print("their sounds: " + JoinPath(arguments.sounds, TrackSoundName(1)) +
          (pictures > 1 ? " ..." : ""));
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
  // The options keep references into this object, the source's included, so the function returned
  // below shares its ownership to keep it alive past parsing.
  auto arguments = std::make_shared<PreviewArguments>();
  AddSourceOptions(*preview, arguments->source);
  preview->add_option("-o,--output", arguments->sheet, "the sheet to write")
      ->required()
      ->type_name("SHEET.png")
      ->check(kNotEmpty);
  preview
      ->add_option("--sounds", arguments->sounds,
                   "also write each track's sound into FOLDER as "
                   "track01.wav, ... (8-bit mono 44,100 Hz)")
      ->type_name("FOLDER")
      ->check(kNotEmpty);
  return {preview,
          [arguments](const Env& env) { return Preview(env, *arguments); }};
}

}  // namespace rovivar
