// `prepare INPUT... -o ALBUM`: a user's photos and sounds become an album's
// Files, converted in memory first and written all or nothing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "album/album.h"
#include "cli/album_hold.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/files_held.h"
#include "cli/progress_line.h"
#include "platform/file.h"
#include "platform/path.h"
#include "prepare/album_preparation.h"
#include "prepare/album_split.h"
#include "prepare/prepare_inputs.h"
#include "prepare/prepare_run.h"
#include "util/letter_case.h"
#include "util/number_text.h"

namespace rovivar {
namespace {

// The ways to fit a picture to the square, to make it grey and to spread
// its tones, by the names the user gives.
const std::map<std::string, Fit> kFits = {{"crop", Fit::kCrop},
                                          {"attention", Fit::kAttention},
                                          {"pad", Fit::kPad},
                                          {"stretch", Fit::kStretch}};
// The keys of these maps must be in lower case: AddChoice lowercases what the user gives before it
// is looked up, so a key with a capital letter could not be matched.
const std::map<std::string, Grey> kGreys = {{"contrast", Grey::kContrast},
                                            {"brightness", Grey::kBrightness}};
const std::map<std::string, Tone> kTones = {
    {"gentle", Tone::kGentle}, {"full", Tone::kFull}, {"none", Tone::kNone}};
const std::map<std::string, SoundLevel> kLevels = {{"loud", SoundLevel::kLoud},
                                                   {"peak", SoundLevel::kPeak},
                                                   {"none", SoundLevel::kNone}};

// What the parser fills in. The four names keep their defaults unless given, and the defaults do
// not pass the parser's checks, so each must be a key of its map or the at() in Prepare throws.
struct PrepareArguments {
  std::vector<std::string> inputs;
  std::string album;
  std::string fit = "crop";
  std::string grey = "contrast";
  std::string tone = "gentle";
  std::string level = "loud";
  PrepareOptions options;
  bool no_dither = false;
  bool auto_levels = false;
  bool normalize = false;
  bool force = false;
  bool make = false;
  bool split = false;
  // The parser accepts only 1 to kMaxPictures, so 0 can only mean that --first was not given.
  size_t first = 0;  // 0: every picture
  bool keep_duplicates = false;
  bool keep_going = false;
  bool quiet = false;
};

// The file that picture `index` of the run becomes, as progress names it.
std::string PictureName(const AlbumPlan& plan, size_t index) {
  // Place turns the index in the whole run into album i and picture k within it. With several
  // albums the bare file name would be ambiguous, as each has its own 0.bmp, so the album's path
  // is shown then.
  const auto [i, k] = plan.Place(index);
  return plan.albums.size() > 1 ? Album(plan.albums[i]).PicturePath(int(k))
                                : AlbumFileName(AlbumFile::kPicture, int(k));
}

std::string SkipWords(SkipReason reason) {
  // No default case, so that a compiler that checks switches over enums can point out a reason
  // added without words.
  switch (reason) {
    case SkipReason::kNotPictureOrSound:
      return "not a picture or a sound";
    case SkipReason::kSoundWithoutPicture:
      return "no picture of the same name";
    case SkipReason::kLinkOutside:
      return "a link out of the folder given";
    case SkipReason::kReadAlready:
      return "a link to a folder read already";
    case SkipReason::kLinkToNothing:
      return "a link to nothing";
    case SkipReason::kNoSoundTrack:
      return "a video with no sound; its picture goes without a clip";
    case SkipReason::kDuplicate:
      // Ends in a space because the overload below appends the name of the file taken: "named like
      // IMG_1.HEIC, which is taken".
      return "named like ";
  }
  return "";
}

// The words after a skipped file, which name the picture taken instead of
// a duplicate.
std::string SkipWords(const SkippedFile& file) {
  return SkipWords(file.reason) +
         (file.instead.empty() ? ""
                               : FileName(file.instead) + ", which is taken");
}

// One line for every file the folders held that goes into no album,
// grouped by why, in the order met.
void NoticeSkipped(const std::vector<SkippedFile>& skipped) {
  // Without this an empty list would still print a bare "skipped: ".
  if (skipped.empty()) return;
  // Pairs of the words and the paths joined so far. A vector with a linear search keeps the order
  // in which the words were first met, which a map would sort away.
  std::vector<std::pair<std::string, std::string>> groups;
  for (const SkippedFile& file : skipped) {
    const std::string words = SkipWords(file);
    // Groups by the finished words, not by the reason, so duplicates of two different pictures
    // stay in two groups, each naming its own picture.
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](auto& g) { return g.first == words; });
    if (group == groups.end()) {
      groups.push_back({words, file.path});
    } else {
      group->second += ", " + file.path;
    }
  }
  std::string line = "skipped: ";
  for (size_t g = 0; g < groups.size(); ++g) {
    // Two groups read "skipped: a.txt, b.txt (not a picture or a sound); c.wav (no picture of the
    // same name)".
    line += (g ? "; " : "") + groups[g].second + " (" + groups[g].first + ")";
  }
  Message(line);
}

// What a run fills: one album, or several with --split.
std::string AlbumsWords(const std::vector<std::string>& albums) {
  std::string words;
  for (size_t i = 0; i < albums.size(); ++i) {
    // For A, B and C: i = 0 puts nothing before A, i = 1 a comma before B, and i = 2, where i + 1
    // equals the size, " and " before C, so the result is "A, B and C are as they were".
    words += (i == 0                   ? ""
              : i + 1 == albums.size() ? " and "
                                       : ", ") +
             albums[i];
  }
  return words + (albums.size() == 1 ? " is as it was" : " are as they were");
}

// An option that takes one of the names of `choices`, in any case;
// `names` shows them in the help, the default first.
template <typename Value>
CLI::Option* AddChoice(CLI::App* app, const std::string& option,
                       std::string& value, const std::string& help,
                       const std::map<std::string, Value>& choices,
                       const std::string& names) {
  // CLI11 runs a transform before the checks, so IsMember sees the lowercased name and compares it
  // with the map's keys. What it lets through is stored in `value` in lower case, and Prepare can
  // look it up with at() without a miss.
  return app->add_option(option, value, help)
      ->transform(CLI::Validator(
          [](std::string& name) {
            name = Lowercase(name);
            // An empty string tells CLI11 that the value is accepted; other text would be shown as
            // an error.
            return std::string();
          },
          ""))
      ->check(CLI::IsMember(choices))
      ->type_name(names);
}

// A flag that stands for one of `choice`'s names, `meaning`, and so is
// not given with it.
void AddAlias(CLI::App* app, const std::string& flag, bool& value,
              CLI::Option* choice, const std::string& meaning) {
  // CLI11 applies an exclusion both ways, so the order of the two options on the command line does
  // not matter. Prepare relies on it: when the flag is set, the choice still has its default and
  // can be ignored.
  app->add_flag(flag, value, "the same as " + meaning)->excludes(choice);
}

// A start as the user gives it: a number of seconds, 0 or more. Checked
// before any work, so that "nan" or "-1" is a usage error.
const CLI::Validator kStartSeconds(
    [](std::string& text) {
      char* end = nullptr;
      const double seconds = std::strtod(text.c_str(), &end);
      // strtod stops at the first character it cannot use, so "5x" leaves `end` on the x and is
      // refused. Empty text leaves `end` on the terminating zero as well, hence the test of its
      // own.
      const bool number = !text.empty() && *end == '\0';
      // strtod reads "nan" and "inf" as numbers and turns an overflowing one into infinity;
      // isfinite refuses all of these.
      return number && std::isfinite(seconds) && seconds >= 0
                 ? std::string()
                 : "must be a number of seconds, 0 or more, not " + text;
    },
    "SECONDS");

// A sound that ends before --start: which input, and its length.
struct ShortSound {
  // The place of the input in the run's list, where TellShortSounds looks up its sound.
  size_t index;
  // When negative, the notice gives no length and says only that the sound ends.
  double seconds;
};

// The run's events in words: notices on standard error, as they come,
// and the conversion's progress on one line.
class PrepareWords : public PrepareEvents {
 public:
  // Keeps references only, so the arguments and the line must outlive this object; in Prepare the
  // line is declared first and so destroyed last.
  PrepareWords(const PrepareArguments& arguments, ProgressLine& line)
      : arguments_(arguments), line_(line) {}

  void Skipped(const std::vector<SkippedFile>& skipped) override {
    NoticeSkipped(skipped);
  }
  void LeftOut(size_t taken, const std::vector<PrepareInput>& inputs) override {
    // `taken` must be less than the number of inputs, since inputs[taken] is the first one left
    // out: with 12 inputs and 10 taken, 2 are left out, from inputs[10], the eleventh, on.
    Message("took the first " + std::to_string(taken) + " of " +
            std::to_string(inputs.size()) + " pictures; " +
            std::to_string(inputs.size() - taken) + " left out, from " +
            inputs[taken].picture + " on");
  }
  bool Replace(const std::string& album,
               const NumberedFiles& present) override {
    // The refusal is explained here, which is why Prepare returns without a further message on
    // kNotReplaced.
    if (!arguments_.force) {
      Message(NotReplacedWithoutForce(album, present));
      return false;
    }
    // With --force, files with padded names do not stop the run; the user is only told that they
    // are kept.
    if (!present.padded.empty())
      Message(PaddedNamesKept(album, present.padded));
    return true;
  }
  void Converting(const std::vector<PrepareInput>& inputs,
                  const AlbumPlan& plan) override {
    // Converted and LeaveOutUnusable read through these pointers, so this event has to come before
    // them, and the list and the plan must stay in place while the run goes on.
    inputs_ = &inputs;
    plan_ = &plan;
  }
  // With -k a picture's number is known only once every input is
  // converted, as one left out moves the rest.
  void Converted(size_t done, size_t total, size_t index) override {
    // `done` is a count and `index` says which input, so the two need not move together. A line
    // reads "prepared 3 of 20: 7.bmp from IMG_8.HEIC", or with -k "prepared 3 of 20: IMG_8.HEIC".
    line_.Show(
        "prepared " + std::to_string(done) + " of " + std::to_string(total) +
        ": " +
        (arguments_.keep_going ? "" : PictureName(*plan_, index) + " from ") +
        (*inputs_)[index].picture);
  }
  void SoundFromBeginning(size_t index, double seconds) override {
    // Kept rather than said at once, so that the notice does not break into the progress line;
    // Prepare tells them after the line has ended, and only if the run succeeded.
    short_sounds_.push_back({index, seconds});
  }
  // Asked only with --keep-going, which has said yes.
  bool LeaveOutUnusable(const std::vector<UnusableFile>& unusable) override {
    for (const UnusableFile& file : unusable) {
      const PrepareInput& input = (*inputs_)[file.index];
      Message(
          "left out " + std::string(file.error.what()) +
          (file.picture ? "" : "; " + input.picture + " goes without a clip"));
    }
    return true;
  }

  // In album order.
  std::vector<ShortSound> ShortSounds() const {
    // Sorts a copy, as the method is const. Inputs converted side by side may report in another
    // order than the album's.
    std::vector<ShortSound> sounds = short_sounds_;
    std::sort(sounds.begin(), sounds.end(),
              [](const ShortSound& a, const ShortSound& b) {
                return a.index < b.index;
              });
    return sounds;
  }

 private:
  const PrepareArguments& arguments_;
  ProgressLine& line_;
  // Null until Converting is called.
  const std::vector<PrepareInput>* inputs_ = nullptr;
  const AlbumPlan* plan_ = nullptr;
  std::vector<ShortSound> short_sounds_;
};

// Each index must be a place in `inputs` whose input has a sound, as the optional is read without
// a test.
void TellShortSounds(const std::vector<PrepareInput>& inputs,
                     const std::vector<ShortSound>& sounds, double start) {
  for (const ShortSound& sound : sounds) {
    const std::string lasts = sound.seconds >= 0
                                  ? " lasts " + Seconds(sound.seconds) + " s"
                                  : " ends";
    Message("notice: " + *inputs[sound.index].sound + lasts +
            ", less than --start " + Seconds(start) +
            ": its clip is taken from its beginning");
  }
}

// What became what: a line a picture, in album order, under each album's
// name when there are several.
void PrintList(const std::vector<PrepareInput>& inputs, const AlbumPlan& plan) {
  const bool several = plan.albums.size() > 1;
  for (size_t index = 0; index < inputs.size(); ++index) {
    const auto [i, k] = plan.Place(index);
    // k is 0 once in each album, at its first picture, so the heading is printed once, before that
    // album's lines.
    if (several && k == 0) Print(plan.albums[i] + ":");
    const PrepareInput& input = inputs[index];
    // With several albums a line reads "  0.bmp  IMG_1.HEIC  + IMG_1.wav", indented under the
    // album's name; with one album it has no indent, and without a sound the last part is missing.
    Print((several ? "  " : "") + AlbumFileName(AlbumFile::kPicture, int(k)) +
          "  " + input.picture + (input.sound ? "  + " + *input.sound : ""));
  }
}

// "1 picture", "2 pictures".
std::string Counted(size_t count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// Why nothing was prepared: the files that cannot be used, and how to go
// on without them, or why that does not help.
std::string UnusableWords(const std::vector<UnusableFile>& unusable,
                          bool keep_going, size_t albums) {
  std::string words;
  for (const UnusableFile& file : unusable) {
    // Each error gets a line of its own, and the advice or the conclusion follows on the last
    // line.
    words += file.error.what() + std::string("\n");
  }
  // Advises -k only to a user who has not given it. With -k the run has already tried to go on, so
  // what is left to say is that too few pictures remained, or none for a single album.
  if (!keep_going) {
    return words +
           "-k (--keep-going) leaves out what cannot be used and prepares "
           "the rest";
  }
  return words + (albums > 1 ? "too few pictures can be used to fill " +
                                   std::to_string(albums) + " albums"
                             : "no picture can be used");
}

// --make: each album's CD image in turn, until one fails.
int MakeAlbums(const Env& env, const AlbumPlan& plan) {
  for (const std::string& name : plan.albums) {
    // A failure returns that album's status and leaves the later albums untried; nothing here
    // undoes the images made before it.
    const int status = MakeLockedAlbum(env, Album(name));
    if (status != kExitDone) return status;
  }
  return kExitDone;
}

// The command that makes the CD images.
int NextStep(const AlbumPlan& plan) {
  std::string next;
  for (const std::string& name : plan.albums) {
    // Joined by && so that the shell stops at the first failure, as MakeAlbums does: "next:
    // rovivar-cli make A-1 && rovivar-cli make A-2".
    next += (next.empty() ? "" : " && ") + std::string("rovivar-cli make ") +
            ShellWord(name);
  }
  Print("next: " + next);
  return kExitDone;
}

// Turns the names and flags into options, lets PrepareAlbums do the work with PrepareWords as its
// listener, then words the outcome. It returns kExitDone only if all went well and nothing was
// left out.
int Prepare(const Env& env, const PrepareArguments& arguments) {
  const std::string album = FolderForm(arguments.album);
  // A copy, because the arguments are const. The parser has already written the start and the
  // number of jobs into it; the steps below add what was given as names and flags.
  PrepareOptions options = arguments.options;
  options.picture.dither = !arguments.no_dither;
  options.picture.fit = kFits.at(arguments.fit);
  options.picture.grey = kGreys.at(arguments.grey);
  options.picture.tone =
      arguments.auto_levels ? Tone::kFull : kTones.at(arguments.tone);
  options.sound.level =
      arguments.normalize ? SoundLevel::kPeak : kLevels.at(arguments.level);
  // Filled by position, so the order must follow the fields of PrepareRequest. Neighbouring flags,
  // such as the last two, would swap without a compile error.
  PrepareRequest request{arguments.inputs,
                         album,
                         options,
                         arguments.split,
                         arguments.first,
                         CliOwner("prepare"),
                         arguments.keep_duplicates,
                         arguments.keep_going};
  PrepareOutcome outcome;
  std::vector<ShortSound> short_sounds;
  {
    // The inner scope ends the progress line: its destructor writes the newline that an open
    // terminal line still needs, so the messages below start on a line of their own. The short
    // sounds are copied out before `words` goes.
    ProgressLine line(stderr, ProgressOnOneLine());
    PrepareWords words(arguments, line);
    outcome = PrepareAlbums(env, request, words);
    short_sounds = words.ShortSounds();
  }
  const std::vector<PrepareInput>& inputs = outcome.inputs;
  const AlbumPlan& plan = outcome.plan;
  // Only kPrepared gets past this switch; the other ends each return kExitFailed, so the code
  // below may take the albums as written.
  switch (outcome.end) {
    case PrepareEnd::kPrepared:
      break;
    case PrepareEnd::kTooManyPictures: {
      // Worked out only for the message, to show how many pictures each album would get with
      // --split.
      const std::vector<size_t> sizes = SplitSizes(inputs.size(), kMaxPictures);
      std::string spread;
      for (size_t i = 0; i < sizes.size(); ++i) {
        spread += (i ? ", " : "") + std::to_string(sizes[i]);
      }
      Message(std::to_string(inputs.size()) +
              " pictures given; an album holds " +
              std::to_string(kMaxPictures) + " at the most: --split makes " +
              std::to_string(sizes.size()) + " albums of them (" + spread +
              "), --first " + std::to_string(kMaxPictures) +
              " takes the first " + std::to_string(kMaxPictures));
      return kExitFailed;
    }
    // Silent here: a refusal to replace has already been explained by PrepareWords::Replace.
    case PrepareEnd::kNotReplaced:
    case PrepareEnd::kNotLeftOut:
      return kExitFailed;
    case PrepareEnd::kUnusable:
      // Says first that the albums were left alone, then which files were at fault and how to go
      // on.
      Message("nothing was prepared; " + AlbumsWords(plan.albums) + "\n" +
              UnusableWords(outcome.unusable, arguments.keep_going,
                            plan.albums.size()));
      return kExitFailed;
    case PrepareEnd::kBusy:
      Message(BusyWords(outcome.busy_album, outcome.holder));
      return kExitFailed;
    case PrepareEnd::kFailed:
      // `error` must be set when the end is kFailed, as it is read without a test.
      Message("nothing was prepared; " + AlbumsWords(plan.albums) + "\n" +
              outcome.error->what());
      return kExitFailed;
  }
  // Only a start given can be past a sound's end.
  TellShortSounds(inputs, short_sounds,
                  options.sound.start_seconds.value_or(0));
  // --quiet drops this list alone; the notices, the totals and the next step are still printed.
  if (!arguments.quiet) PrintList(inputs, plan);
  size_t clips = 0;
  // has_value() counts as 0 or 1, so three inputs of which two have a sound give 2.
  for (const PrepareInput& input : inputs) clips += input.sound.has_value();
  std::string where;
  for (size_t i = 0; i < plan.albums.size(); ++i) {
    where += (i ? ", " : "") + Album(plan.albums[i]).files_folder() +
             (plan.albums.size() > 1 ? " (" + std::to_string(plan.Size(i)) + ")"
                                     : "");
  }
  // Two albums of 3 and 2 pictures give "prepared 5 pictures, 2 with sound, in A-1/Files (3),
  // A-2/Files (2)"; a single album has no number in brackets.
  const std::string prepared = "prepared " + Counted(inputs.size(), "picture") +
                               ", " + std::to_string(clips) +
                               " with sound, in " + where;
  // With files left out, the last line says so, as make -k's does.
  const std::vector<UnusableFile>& unusable = outcome.unusable;
  // When something was left out, this text waits until after the CD images or the next step, so
  // that the shortfall is the last thing read.
  if (unusable.empty()) Print(prepared);
  const int status = arguments.make ? MakeAlbums(env, plan) : NextStep(plan);
  // A failed --make keeps its own status and ends here, without the line about files left out.
  if (status != kExitDone || unusable.empty()) return status;
  // Each unusable file is either a picture or a sound, so the rest of the count are sounds and the
  // subtraction below cannot go under zero. Three files with two pictures among them give "2
  // pictures and 1 sound".
  const size_t pictures = size_t(
      std::count_if(unusable.begin(), unusable.end(),
                    [](const UnusableFile& file) { return file.picture; }));
  std::string left_out;
  if (pictures > 0) left_out = Counted(pictures, "picture");
  if (pictures < unusable.size()) {
    left_out += (pictures > 0 ? " and " : "") +
                Counted(unusable.size() - pictures, "sound");
  }
  Print(prepared + "; left out " + left_out + " that cannot be used");
  // The albums are written, yet the status tells a script that they lack some of what was given,
  // as the help for -k promises.
  return kExitFailed;
}

}  // namespace

Command AddPrepareCommand(CLI::App& cli) {
  CLI::App* prepare = cli.add_subcommand(
      "prepare",
      "Turns photos and sounds into an album: picture k of the inputs "
      "becomes ALBUM/Files/k.bmp, and a sound beside it with the same name "
      "k.wav; standard output lists what became what. Nothing is written "
      "unless every input converts, or with -k all that does.");
  // CLI11 keeps references to these fields and writes to them when it parses, after this function
  // has returned. Shared ownership keeps them alive until the command runs.
  auto arguments = std::make_shared<PrepareArguments>();
  prepare
      ->add_option("INPUT", arguments->inputs,
                   "pictures, or folders of them (with their subfolders, in "
                   "the natural order of their paths); then the order given")
      ->required()
      ->check(kNotEmpty);
  prepare->add_option("-o,--output", arguments->album, "the album's folder")
      ->required()
      ->check(kNotEmpty);
  AddChoice(prepare, "--fit", arguments->fit,
            "crop: fill the square and cut the middle (default); "
            "attention: cut the part with the most detail and colour; "
            "pad: the whole picture on black; stretch: squeeze it",
            kFits, "crop|attention|pad|stretch");
  AddChoice(prepare, "--grey", arguments->grey,
            "contrast: lightness, with the contrast of colours that "
            "lightness alone would lose (default); brightness: the "
            "brightness alone",
            kGreys, "contrast|brightness");
  // Kept so that --auto-levels can exclude it.
  CLI::Option* tone = AddChoice(
      prepare, "--tone", arguments->tone,
      "gentle: spread each picture towards every level, a nearly flat one "
      "little (default); full: its 1st to 99th percentile over every level; "
      "none: as it is",
      kTones, "gentle|full|none");
  prepare->add_flag("--no-dither", arguments->no_dither,
                    "each pixel at its nearest level, without error diffusion");
  AddAlias(prepare, "--auto-levels", arguments->auto_levels, tone,
           "--tone full");
  prepare
      ->add_option_function<double>(
          "--start",
          [arguments](const double& seconds) {
            // Set through a function because the field is optional: left unset, the start is
            // searched for, while a given 0 means the very beginning of the sound.
            arguments->options.sound.start_seconds = seconds;
          },
          "where in each sound its 4 seconds begin, 0 or more (default: just "
          "before its first sound that stands out from the recording's "
          "noise, within its first 5 s); a sound that ends sooner is taken "
          "from its beginning")
      ->check(kStartSeconds);
  CLI::Option* level = AddChoice(
      prepare, "--level", arguments->level,
      "loud: raise each sound to a loudness that stands above the 8-bit "
      "hiss, its peaks limited below full scale (default); peak: its peak "
      "to -1 dBFS; none: as it is",
      kLevels, "loud|peak|none");
  AddAlias(prepare, "--normalize", arguments->normalize, level, "--level peak");
  prepare->add_flag("--force", arguments->force,
                    "replace the pictures and clips Files already holds");
  prepare->add_flag("--make", arguments->make,
                    "go on and make the CD image (of each album)");
  CLI::Option* split = prepare->add_flag(
      "--split", arguments->split,
      "more than " + std::to_string(kMaxPictures) +
          " pictures fill as few albums as will do, ALBUM-1, ALBUM-2, ..., "
          "as evenly as can be");
  // Excludes --split because the two are opposite answers to too many pictures: one drops the
  // surplus, the other spreads it over more albums.
  prepare
      ->add_option("--first", arguments->first,
                   "take only the first N pictures, 1 to " +
                       std::to_string(kMaxPictures) +
                       ", and say how many were left out")
      ->check(CLI::Range(size_t(1), size_t(kMaxPictures)))
      ->type_name("N")
      ->excludes(split);
  prepare->add_flag(
      "-k,--keep-going", arguments->keep_going,
      "leave out what cannot be used, a picture with its sound or a sound "
      "alone, and prepare the rest; the exit status is then 1");
  prepare->add_flag(
      "--keep-duplicates", arguments->keep_duplicates,
      "take every picture of one name in one folder (IMG_1.HEIC and "
      "IMG_1.JPG), not only the first of HEIC, HEIF, JPEG, TIFF, PNG, AVIF, "
      "WebP, GIF and SVG");
  prepare->add_flag("--quiet", arguments->quiet,
                    "leave out the list of which input became which picture");
  // Written straight into the options that Prepare copies; a 0 is refused as a usage error.
  prepare
      ->add_option("-j,--jobs", arguments->options.jobs,
                   "convert at most N inputs at once (default: one a "
                   "processor this process may use, which also bounds N)")
      ->check(CLI::PositiveNumber)
      ->type_name("N");
  // The function captures the shared pointer by value and so holds the arguments itself. It must
  // run after parsing, as it reads them only when called.
  return {prepare,
          [arguments](const Env& env) { return Prepare(env, *arguments); }};
}

}  // namespace rovivar
