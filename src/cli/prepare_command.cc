// `prepare INPUT... -o ALBUM`: a user's photos and sounds become an album's
// Files, converted in memory first and written all or nothing.
#include <cctype>
#include <map>
#include <memory>

#include "album/album.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/progress_line.h"
#include "files/album_files.h"
#include "platform/file.h"
#include "prepare/prepare_inputs.h"
#include "prepare/prepare_run.h"

namespace rovivar {
namespace {

// The ways to fit a picture to the square, by the names the user gives.
const std::map<std::string, Fit> kFits = {
    {"crop", Fit::kCrop}, {"pad", Fit::kPad}, {"stretch", Fit::kStretch}};

struct PrepareArguments {
  std::vector<std::string> inputs;
  std::string album;
  std::string fit = "crop";
  PrepareOptions options;
  bool no_dither = false;
  bool force = false;
  bool make = false;
};

class PrepareProgress : public PrepareStatus {
 public:
  explicit PrepareProgress(ProgressLine& line) : line_(line) {}
  void Converted(size_t done, size_t total,
                 const PrepareInput& input) override {
    line_.Show("preparing " + std::to_string(done) + " of " +
               std::to_string(total) + ": " + input.picture);
  }

 private:
  ProgressLine& line_;
};

int Prepare(const PrepareArguments& arguments) {
  const std::string album = ProgramFolderForm(arguments.album);
  PrepareOptions options = arguments.options;
  options.picture.dither = !arguments.no_dither;
  options.picture.fit = kFits.at(arguments.fit);
  std::vector<AlbumEntry> entries;
  try {
    const std::vector<PrepareInput> inputs = GatherInputs(arguments.inputs);
    if (inputs.size() > size_t(kMaxPictures)) {
      Message(std::to_string(inputs.size()) +
              " pictures given; an album holds " +
              std::to_string(kMaxPictures) + " at the most");
      return kExitFailed;
    }
    const std::vector<std::string> present = NumberedFiles(album);
    if (!present.empty() && !arguments.force) {
      Message(album + "/Files already holds pictures or clips (" +
              ListedNames(present) + "); --force replaces them all");
      return kExitFailed;
    }
    {
      ProgressLine line(stderr, ProgressOnOneLine());
      PrepareProgress progress(line);
      entries = ConvertInputs(inputs, options, progress);
    }
    ReplaceAlbumFiles(album, entries);
  } catch (const FileError& error) {
    Message("nothing was prepared; " + album + " is as it was\n" +
            error.what());
    return kExitFailed;
  }
  size_t clips = 0;
  for (const AlbumEntry& entry : entries) clips += entry.wave.has_value();
  Print("prepared " + std::to_string(entries.size()) +
        (entries.size() == 1 ? " picture" : " pictures") + ", " +
        std::to_string(clips) + " with sound, in " + album + "/Files");
  if (arguments.make) return MakeAlbum(album);
  Print("next: rovivar-cli make " + ShellWord(album));
  return kExitDone;
}

}  // namespace

Command AddPrepareCommand(CLI::App& cli) {
  CLI::App* prepare = cli.add_subcommand(
      "prepare",
      "Turns photos and sounds into an album: picture k of the inputs "
      "becomes ALBUM/Files/k.bmp, and a sound beside it with the same name "
      "k.wav. Nothing is written unless every input converts.");
  auto arguments = std::make_shared<PrepareArguments>();
  prepare
      ->add_option("INPUT", arguments->inputs,
                   "pictures, or folders of them (in the natural order of "
                   "their names); then the order given")
      ->required()
      ->check(kNotEmpty);
  prepare->add_option("-o,--output", arguments->album, "the album's folder")
      ->required()
      ->check(kNotEmpty);
  prepare
      ->add_option("--fit", arguments->fit,
                   "crop: fill the square and cut the middle (default); "
                   "pad: the whole picture on black; stretch: squeeze it")
      ->transform(CLI::Validator(
          [](std::string& name) {
            for (char& c : name) c = char(std::tolower((unsigned char)c));
            return std::string();
          },
          ""))
      ->check(CLI::IsMember(kFits))
      ->type_name("crop|pad|stretch");
  prepare->add_flag("--no-dither", arguments->no_dither,
                    "each pixel at its nearest level, without error diffusion");
  prepare->add_flag("--auto-levels", arguments->options.picture.auto_levels,
                    "stretch each picture's 1st to 99th percentile of "
                    "brightness over the whole range first");
  prepare
      ->add_option("--start", arguments->options.sound.start_seconds,
                   "where in each sound its 4 seconds begin (default 0)")
      ->check(CLI::NonNegativeNumber);
  prepare->add_flag("--normalize", arguments->options.sound.normalize,
                    "bring each sound's peak to -1 dBFS");
  prepare->add_flag("--force", arguments->force,
                    "replace the pictures and clips Files already holds");
  prepare->add_flag("--make", arguments->make, "go on and make the CD image");
  return {prepare, [arguments] { return Prepare(*arguments); }};
}

}  // namespace rovivar
