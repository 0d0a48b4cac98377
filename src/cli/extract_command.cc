// `extract SOURCE -o ALBUM`: an album back out of an image or a disc, so
// that make of it gives the very image it was read from.
#include <memory>

#include "album/album.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/read_back.h"
#include "extract/extract_run.h"
#include "platform/file.h"

namespace rovivar {
namespace {

struct ExtractArguments {
  SourceArguments source;
  std::string album;
  bool force = false;
};

int Extract(const ExtractArguments& arguments) {
  const std::string album = ProgramFolderForm(arguments.album);
  ExtractOutcome outcome;
  try {
    const std::unique_ptr<TrackSource> source = OpenSource(arguments.source);
    outcome = ExtractAlbum(*source, album, arguments.force);
  } catch (const FileError& error) {
    Message("nothing was extracted; " + album + " is as it was\n" +
            error.what());
    return kExitFailed;
  }
  if (!outcome.present.empty()) {
    Message(album + "/Files already holds pictures or clips (" +
            ListedNames(outcome.present) + "); --force replaces them all");
    return kExitFailed;
  }
  ReportTracks(outcome.tracks);
  if (!outcome.written) {
    Message("nothing was extracted; " + album + " is as it was");
    return kExitFailed;
  }
  const size_t pictures = PictureTracks(outcome.tracks);
  Print("extracted " + std::to_string(pictures) +
        (pictures == 1 ? " picture" : " pictures") + " and their clips into " +
        album + "/Files");
  Print("next: rovivar-cli make " + ShellWord(album));
  return kExitDone;
}

}  // namespace

Command AddExtractCommand(CLI::App& cli) {
  CLI::App* extract = cli.add_subcommand(
      "extract",
      "Writes an album back out of an image or a disc: each track's picture "
      "as ALBUM/Files/k.bmp and the bytes it carries as k.wav, all or "
      "nothing, so that make ALBUM rebuilds the same image byte for byte.");
  auto arguments = std::make_shared<ExtractArguments>();
  AddSourceOptions(*extract, arguments->source);
  extract->add_option("-o,--output", arguments->album, "the new album's folder")
      ->required()
      ->check(kNotEmpty);
  extract->add_flag("--force", arguments->force,
                    "replace the pictures and clips its Files already holds");
  return {extract, [arguments] { return Extract(*arguments); }};
}

}  // namespace rovivar
