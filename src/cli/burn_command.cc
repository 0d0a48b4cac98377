// `burn [ALBUM]`: the image in ALBUM/CD written onto a disc by cdrdao, after
// the check make runs and the check of the image, and read back from the
// disc with --verify to learn whether it holds the image exactly.
#include <memory>
#include <string>
#include <vector>

#include "album/album.h"
#include "burn/disc_burner.h"
#include "burn/disc_verify.h"
#include "check/files_check.h"
#include "check/image_check.h"
#include "cli/album_hold.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/finding_text.h"
#include "cli/progress_line.h"
#include "cli/read_back.h"
#include "platform/file.h"
#include "source/track_reader.h"

namespace rovivar {
namespace {

// The parser writes into these fields, and BurnAlbum reads them once parsing is over. Both device
// options refuse an empty value, so an empty string here can only mean that the option was not
// given.
struct BurnArguments {
  std::string album = ".";
  std::string device;       // empty: the one writer a scan finds
  std::string verify_only;  // a device to read back, burning nothing
  bool simulate = false;
  bool verify = false;
};

// Only 1 takes the singular: 0 gives "0 tracks", 1 gives "1 track".
std::string Counted(size_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Our sentence, then what the burning program said of it, a line each.
void TellFailure(const std::string& what, const BurnerOutcome& outcome) {
  // A program that is not installed has no exit status worth telling, so this case returns before
  // the status and the program's words are looked at.
  if (outcome.status == BurnerStatus::kNotInstalled) {
    Message(what + ": " + outcome.program +
            " is not installed, and burn runs it to write the disc (install "
            "it: sudo apt install " +
            outcome.program + ")");
    return;
  }
  // A negative exit status stands for an end by a signal; 0 and above are told as the number they
  // are.
  Message(what + ": " + outcome.program +
          (outcome.exit_status < 0
               ? std::string(" was ended by a signal")
               : " exited with status " + std::to_string(outcome.exit_status)));
  for (const std::string& line : outcome.words) {
    Message(outcome.program + ": " + line);
  }
}

// The device to burn on: the one named, else the one writer connected.
// Empty when there is none to take, which it has told.
std::string WriterDevice(const DiscBurner& burner, const std::string& named) {
  // A named device is taken as it stands, without a scan, so one that the scan does not list can
  // still be tried.
  if (!named.empty()) return named;
  const WriterScan scan = burner.FindWriters();
  // A scan that failed is kept apart from one that ran and listed nothing: the first tells how the
  // program ended, the second that no writer was found.
  if (scan.outcome.status != BurnerStatus::kDone) {
    TellFailure("cannot look for a CD writer", scan.outcome);
    return "";
  }
  if (scan.writers.size() == 1) return scan.writers[0].device;
  if (scan.writers.empty()) {
    Message("no CD writer found: " + scan.outcome.program +
            " scanbus lists none (connect one, or name it with --device)");
    for (const std::string& line : scan.outcome.words) {
      Message(scan.outcome.program + ": " + line);
    }
    return "";
  }
  // With several writers none is picked, since a guess could write the wrong disc. Each is listed
  // with its device first, which is what --device takes.
  std::string writers;
  for (const CdWriter& writer : scan.writers) {
    writers += (writers.empty() ? "" : ", ") + writer.device + " (" +
               writer.name + ")";
  }
  Message("found " + std::to_string(scan.writers.size()) + " CD writers: " +
          writers + "; name the one to burn on with --device");
  return "";
}

// Whether `album` may be burned: make's own check of Files, then the
// image in CD, whole and well formed. Tells each finding.
bool ReadyToBurn(const Env& env, const Album& album) {
  // PassesMakeCheck fills this, and its picture count then tells CheckImage how many pictures the
  // image should have, so the two checks must run in this order.
  FilesCheck files;
  if (!PassesMakeCheck(env, album, files)) return false;
  // On success PassesMakeCheck leaves the warnings untold, so they are told here; on failure it
  // has told everything, and repeating them would double each line.
  for (const Finding& finding : files.findings) Message(FindingLine(finding));
  const ImageCheck image = CheckImage(env, album, files.picture_count);
  // A missing image refuses the burn by itself, even if no finding about it is an error.
  bool error = !image.found;
  for (const Finding& finding : image.findings) {
    Message(FindingLine(finding));
    // The loop runs on after the first error, so that one run tells all there is to put right.
    error = error || finding.severity() == Severity::kError;
  }
  if (!image.found) {
    Message(album.cd_folder() + " holds no image yet (run rovivar-cli make " +
            ShellWord(album.folder()) + " first)");
  }
  return !error;
}

std::string TrackName(const TrackReport& report) {
  return "track " + std::to_string(report.number) + " (" + report.file + ")";
}

// Names each track the disc does not give back as the image holds it.
void TellDifferences(const DiscVerdict& verdict, const std::string& device) {
  // Damaged tracks are gathered first and reported together as losses of the disc; the loop below
  // then passes over them, so that no track is told twice.
  std::vector<TrackReport> damaged;
  for (const TrackVerdict& track : verdict.tracks) {
    if (track.match == TrackMatch::kDamaged) damaged.push_back(track.disc);
  }
  ReportLosses(damaged, false);
  for (const TrackVerdict& track : verdict.tracks) {
    const std::string image_track = TrackName(track.image);
    switch (track.match) {
      case TrackMatch::kSame:
      case TrackMatch::kDamaged:  // told as a loss above
        break;
      case TrackMatch::kMissing:
        Message("error: " + image_track +
                " of the image is not on the disc in " + device);
        break;
      case TrackMatch::kImageUnusable:
        Message("error: " + image_track +
                " of the image does not read back itself, so the disc "
                "cannot be held against it (run rovivar-cli check)");
        break;
      case TrackMatch::kPictureDiffers:
      case TrackMatch::kSoundDiffers:
        // The count of differing samples is left out when it is 0, as the sentence already says
        // what differs.
        Message("error: " + TrackName(track.disc) +
                (track.match == TrackMatch::kPictureDiffers
                     ? " shows another picture than " + track.image.file
                     : " plays other sound than " + track.image.file) +
                (track.samples_differing > 0
                     ? ": " + Counted(track.samples_differing, "sample differs",
                                      "samples differ")
                     : std::string()));
        break;
    }
  }
}

// Compares the disc in `device` with the image track by track. Opening either side or reading it
// may throw FileError, which ends here as a message and kExitFailed; otherwise the exit status
// follows the verdict alone.
int Verify(const Env& env, const Album& album, const std::string& device) {
  DiscVerdict verdict;
  try {
    const std::unique_ptr<TrackSource> image =
        env.reader.OpenCueSheet(album.CueSheetPath());
    const std::unique_ptr<TrackSource> disc = env.reader.OpenDisc(device);
    verdict = VerifyDisc(*image, *disc);
  } catch (const FileError& error) {
    Message("cannot verify the disc in " + device + " against " +
            album.CueSheetPath() + "\n" + error.what());
    return kExitFailed;
  }
  TellDifferences(verdict, device);
  const size_t tracks = verdict.tracks.size();
  // The whole verdict decides, not just the tracks compared: a disc can match in each of them and
  // still not be the image, which the last branch below tells.
  if (DiscIsTheImage(verdict)) {
    Print("verified: the disc in " + device + " gives back " +
          (tracks == 1 ? std::string("the picture track")
                       : "all " + std::to_string(tracks) + " picture tracks") +
          " of " + album.CueSheetPath() + ", every picture and sample");
    return kExitDone;
  }
  // Each comparison adds 0 or 1, so this counts the tracks with any verdict but kSame, the damaged
  // and missing ones included.
  size_t differing = 0;
  for (const TrackVerdict& track : verdict.tracks) {
    differing += track.match != TrackMatch::kSame;
  }
  std::string what = "the disc in " + device + " is not the image: ";
  // With 2 of 12 tracks differing this reads "2 of 12 picture tracks do not give back"; with 1,
  // "does". If none differs, the track totals are told instead, such as "it holds 12 tracks, the
  // image 13".
  if (differing > 0) {
    what += std::to_string(differing) + " of " +
            Counted(tracks, "picture track", "picture tracks") +
            (differing == 1 ? " does" : " do") +
            " not give back its picture and sound";
  } else {
    what += "it holds " + Counted(verdict.disc_tracks, "track", "tracks") +
            ", the image " + std::to_string(verdict.image_tracks);
  }
  Message(what);
  return kExitFailed;
}

// Runs the command in a fixed order: lock, checks, choice of device, burn, then the read-back if
// asked for. Each step that fails has told why and ends the run, so no disc is written before the
// checks have passed and a device is settled.
int BurnAlbum(const Env& env, const Album& album,
              const BurnArguments& arguments) {
  // A burn reads the album from its check to its last sector: nothing may
  // change it meanwhile, while check and preview may read it alongside.
  const std::unique_ptr<AlbumLock> hold =
      HoldAlbum(env, album, AlbumAccess::kRead, "burn");
  if (!hold) return kExitFailed;
  // Leaves before the checks of Files and of the image, so a disc can be read back even when the
  // album's pictures have since changed. The lock is still held, as the image is read.
  if (!arguments.verify_only.empty()) {
    return Verify(env, album, arguments.verify_only);
  }
  if (!ReadyToBurn(env, album)) {
    Message("nothing was burned; put the errors above right first");
    return kExitFailed;
  }
  const std::string device = WriterDevice(*env.burner, arguments.device);
  if (device.empty()) return kExitFailed;
  BurnRequest request;
  request.cd_folder = album.cd_folder();
  request.cue_sheet = kCueSheetName;
  request.device = device;
  request.simulate = arguments.simulate;
  // Declared outside the block below because it is needed after the progress line is gone.
  BurnerOutcome outcome;
  {
    // The block ends this object's life before any message or result is written, so that progress
    // and the lines after it do not mix. The callback holds it by reference and must not outlive
    // the block.
    ProgressLine line(stderr, ProgressOnOneLine());
    line.Show((arguments.simulate ? "simulating the burn of " : "burning ") +
              album.CueSheetPath() + " on " + device);
    outcome = env.burner->Burn(request, [&](const BurnProgress& progress) {
      line.Transient("wrote " + std::to_string(progress.done_mb) + " of " +
                     std::to_string(progress.total_mb) + " MB");
    });
  }
  if (outcome.status != BurnerStatus::kDone) {
    TellFailure(arguments.simulate ? "the simulation failed" : "burning failed",
                outcome);
    return kExitFailed;
  }
  Print(arguments.simulate
            ? "simulated the burn of " + album.CueSheetPath() + " on " +
                  device + ": no disc was written"
            : "burned " + album.CueSheetPath() + " on " + device);
  // The read-back's status becomes the command's own, so a burn that went through still exits with
  // kExitFailed when the disc does not match. The lock taken above covers this read too.
  return arguments.verify ? Verify(env, album, device) : kExitDone;
}

}  // namespace

Command AddBurnCommand(CLI::App& cli) {
  CLI::App* burn = cli.add_subcommand(
      "burn",
      "Burns the image in ALBUM/CD as an audio disc with cdrdao, each "
      "sample as the track files hold it, after the check make runs and a "
      "check of the image: any error refuses, burning nothing. --verify "
      "reads the disc back and says whether every track gives back the "
      "image's picture and sound.");
  // Shared because the options keep references to these fields and the parser fills them only
  // after this function has returned. The run function below holds a copy of the pointer, which
  // keeps the fields alive until then.
  auto arguments = std::make_shared<BurnArguments>();
  burn->add_option("ALBUM", arguments->album,
                   "the album's folder (default: the current folder)")
      ->check(kNotEmpty);
  CLI::Option* device =
      burn->add_option("--device", arguments->device,
                       "the CD writer, as cdrdao names it (default: the one "
                       "cdrdao scanbus finds)")
          ->type_name("DEVICE")
          ->check(kNotEmpty);
  CLI::Option* simulate = burn->add_flag(
      "--simulate", arguments->simulate,
      "have the writer go through the motions with its laser off");
  CLI::Option* verify = burn->add_flag(
      "--verify", arguments->verify,
      "after the burn, read the disc back and hold it against the image");
  // Reading back alone burns nothing, so it cannot go with the options that shape a burn; it names
  // its own device instead of using --device.
  burn->add_option("--verify-only", arguments->verify_only,
                   "burn nothing: read the disc in DEVICE back and hold it "
                   "against the image")
      ->type_name("DEVICE")
      ->check(kNotEmpty)
      ->excludes(device)
      ->excludes(simulate)
      ->excludes(verify);
  // A simulated burn leaves no new disc to read back.
  verify->excludes(simulate);
  // The album is built inside the function, not here, since its folder is known only after
  // parsing.
  return {burn, [arguments](const Env& env) {
            return BurnAlbum(env, Album(FolderForm(arguments->album)),
                             *arguments);
          }};
}

}  // namespace rovivar
