// `extract SOURCE -o ALBUM`: an album back out of an image or a disc, so
// that make of it gives the very image it was read from.
#include <memory>
#include <optional>

#include "album/album.h"
#include "cli/album_hold.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/files_held.h"
#include "cli/read_back.h"
#include "extract/extract_run.h"
#include "platform/file.h"
#include "platform/file_system.h"

namespace rovivar {
namespace {

// AddExtractCommand binds the options to these fields, so parsing fills them in place before
// Extract reads them.
struct ExtractArguments {
  SourceArguments source;
  std::string album;
  ExtractOptions options;
};

std::string Counted(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

int Extract(const Env& env, const ExtractArguments& arguments) {
  const Album album(FolderForm(arguments.album));
  // What a failure leaves: the album as it was, or none, as there was none.
  const bool existed = env.files.Probe(album.folder()).NameTaken();
  const std::string left =
      album.folder() + (existed ? " is as it was" : " was not made");
  const std::unique_ptr<AlbumLock> lock =
      HoldAlbum(env, album, AlbumAccess::kCreate, "extract");
  if (!lock) return kExitFailed;
  // An album extracted from its own image is read under the lock it is
  // written under.
  const std::optional<Album> from = SourceAlbum(env, arguments.source);
  const std::unique_ptr<AlbumLock> source_lock =
      from && env.files.SameFile(from->folder(), album.folder())
          ? std::make_unique<AlbumLock>()
          : HoldSource(env, arguments.source, "extract");
  if (!source_lock) return kExitFailed;
  ExtractOutcome outcome;
  try {
    const std::unique_ptr<TrackSource> source =
        OpenSource(env.reader, arguments.source);
    outcome = ExtractAlbum(env.files, *source, album, arguments.options);
  } catch (const FileError& error) {
    Message("nothing was extracted; " + left + "\n" + error.what());
    return kExitFailed;
  }
  if (!outcome.present.empty()) {
    Message(NotReplacedWithoutForce(album.folder(), outcome.present));
    return kExitFailed;
  }
  if (ReportNoTrackRead(arguments.source.where, outcome.tracks)) {
    Message("nothing was extracted; " + left);
    return kExitFailed;
  }
  const size_t lossy = ReportLosses(outcome.tracks, outcome.written);
  ReportCorrections(outcome.tracks);
  if (!outcome.written) {
    Message(
        "nothing was extracted: " + Counted(lossy, "track does", "tracks do") +
        " not read back exactly (--partial writes what does); " + left);
    return kExitFailed;
  }
  if (!outcome.kept.empty())
    Message(PaddedNamesKept(album.folder(), outcome.kept));
  const size_t tracks = PictureTracks(outcome.tracks);
  Print("extracted " +
        (outcome.pictures == tracks
             ? Counted(tracks, "picture", "pictures")
             : std::to_string(outcome.pictures) + " of " +
                   Counted(tracks, "picture", "pictures")) +
        " and " + Counted(outcome.clips, "clip", "clips") + " into " +
        album.files_folder());
  // The image of an empty album, which the window makes: make refuses an
  // album of no picture, so it is no next step.
  if (tracks == 0) {
    Message(
        "the image holds no picture, only its filler; make makes no "
        "image of an album of no picture");
    return kExitDone;
  }
  Print("next: rovivar-cli make " + ShellWord(album.folder()));
  return kExitDone;
}

}  // namespace

Command AddExtractCommand(CLI::App& cli) {
  CLI::App* extract = cli.add_subcommand(
      "extract",
      "Writes an album back out of an image or a disc: each track's picture "
      "as ALBUM/Files/k.bmp and its sound as k.wav (none for a silent "
      "track), so that make ALBUM rebuilds the same image byte for byte. "
      "All or nothing: when any track does not read back exactly, it names "
      "each loss, writes nothing and exits 1.");
  auto arguments = std::make_shared<ExtractArguments>();
  AddSourceOptions(*extract, arguments->source);
  extract->add_option("-o,--output", arguments->album, "the album to write")
      ->required()
      ->type_name("ALBUM")
      ->check(kNotEmpty);
  extract->add_flag("--partial", arguments->options.partial,
                    "write what does read back: silence for lost sound, no "
                    "k.bmp for a picture not decided; exits 1 when that is "
                    "nothing");
  extract->add_flag("--force", arguments->options.force,
                    "replace the pictures and clips ALBUM/Files holds already");
  return {extract,
          [arguments](const Env& env) { return Extract(env, *arguments); }};
}

}  // namespace rovivar
