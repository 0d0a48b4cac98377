// `preview SOURCE -o SHEET.png`: what the disc will show, decoded from its
// tracks, as a contact sheet; with --sounds, what it will play.
#include <memory>

#include "cli/command.h"
#include "cli/console.h"
#include "cli/read_back.h"
#include "platform/file.h"
#include "preview/preview_run.h"

namespace rovivar {
namespace {

struct PreviewArguments {
  SourceArguments source;
  std::string sheet;
  std::string sounds;
};

int Preview(const PreviewArguments& arguments) {
  std::vector<TrackReport> reports;
  try {
    const std::unique_ptr<TrackSource> source = OpenSource(arguments.source);
    reports = PreviewAlbum(*source, arguments.sheet, arguments.sounds);
  } catch (const FileError& error) {
    Message(std::string("cannot preview the album\n") + error.what());
    return kExitFailed;
  }
  const bool all_read = ReportTracks(reports);
  const size_t pictures = PictureTracks(reports);
  Print("contact sheet of " + std::to_string(pictures) +
        (pictures == 1 ? " track: " : " tracks: ") + arguments.sheet);
  if (!arguments.sounds.empty()) {
    Print("their sounds: " + arguments.sounds + "/" + TrackSoundName(1) +
          (pictures > 1 ? " ..." : ""));
  }
  return all_read ? kExitDone : kExitFailed;
}

}  // namespace

Command AddPreviewCommand(CLI::App& cli) {
  CLI::App* preview = cli.add_subcommand(
      "preview",
      "Draws a contact sheet of what the disc will show: every track's "
      "picture decoded from the tracks, not from the bitmaps, with its "
      "number. Exits 1 when a picture track cannot be decoded.");
  auto arguments = std::make_shared<PreviewArguments>();
  AddSourceOptions(*preview, arguments->source);
  preview->add_option("-o,--output", arguments->sheet, "the sheet, a PNG file")
      ->required()
      ->check(kNotEmpty);
  preview
      ->add_option("--sounds", arguments->sounds,
                   "also write each track's sound into this folder as "
                   "track01.wav, ... (8-bit mono 44,100 Hz)")
      ->check(kNotEmpty);
  return {preview, [arguments] { return Preview(*arguments); }};
}

}  // namespace rovivar
