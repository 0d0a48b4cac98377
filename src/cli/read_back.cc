/*
 * Turns SOURCE, as typed, into a locked and opened source of tracks, and puts what reading those
 * tracks gave into messages. HoldSource and OpenSource both start from the same SourceArguments; a
 * caller takes the lock first and keeps it while it reads. The reporting functions come afterwards
 * and work only on the finished TrackReports, sharing no state. ReportTracks is about whether
 * pictures could be decided, ReportLosses about whatever a track lost, sound included, and both
 * build their sentences from TrackName and a phrase that follows it.
 */
#include "cli/read_back.h"

#include "album/album.h"
#include "album/track_format.h"
#include "cli/album_hold.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/finding_text.h"
#include "cli/platform_words.h"
#include "platform/file_system.h"
#include "util/number_text.h"

namespace rovivar {
namespace {

std::string TrackName(const TrackReport& report) {
  return "track " + std::to_string(report.number) + " (" + report.file + ")";
}

// Each phrase starts with a verb, since callers put TrackName before it: "track 3 (...) is longer
// than a picture track can be". Without a problem the result is empty.
std::string Problem(const TrackReport& report) {
  switch (report.problem) {
    case ReadBackProblem::kNone:
      break;
    case ReadBackProblem::kUnreadable:
      return "cannot be read: " + report.reason;
    case ReadBackProblem::kNotAPictureTrack:
      return NoFramesText(report.bytes);
    case ReadBackProblem::kTooLong:
      return "is longer than a picture track can be";
    case ReadBackProblem::kPictureUndecided:
      return "has frames too damaged for a majority to decide its picture";
  }
  return "";
}

// What a track lost, one phrase each, and what Files got instead when the
// rest was written.
std::vector<std::string> Losses(const TrackReport& report, bool written) {
  // The files are named by the track's index, not by the track number that TrackName shows.
  const int k = int(report.index);
  const std::string picture = AlbumFileName(AlbumFile::kPicture, k);
  const std::string clip = AlbumFileName(AlbumFile::kClip, k);
  std::vector<std::string> losses;
  // The three tests are independent, so one track can give up to three phrases: a lost picture,
  // missing sound and damaged frames.
  if (report.problem != ReadBackProblem::kNone) {
    std::string loss = Problem(report);
    if (written) {
      // A track that does hold frames can lose its picture and still give its sound, so only the
      // picture is called absent; otherwise the clip is absent too.
      loss += report.content == TrackContent::kFrames
                  ? ", so there is no " + picture
                  : ", so there is no " + picture + " and no " + clip;
    }
    losses.push_back(loss);
  }
  if (report.samples_missing > 0) {
    losses.push_back("lacks " + SamplesInSeconds(report.samples_missing) +
                     " of its " + SamplesInSeconds(kTrackSamples) +
                     " seconds of sound" +
                     (written ? ", which " + clip + " has as silence" : ""));
  }
  if (report.frames_damaged > 0) {
    const std::string frames =
        std::to_string(report.frames_damaged) +
        (report.frames_damaged == 1 ? " damaged frame" : " damaged frames");
    losses.push_back(
        "has " + frames + ", so " +
        SamplesInSeconds(uint64_t(report.frames_damaged) * kFrameGroups) +
        " seconds of its sound may be wrong" +
        (written ? ": " + clip + " has them as read" : ""));
  }
  return losses;
}

}  // namespace

// The options keep references to the fields of `arguments`, which must therefore stay in place
// until parsing is over.
void AddSourceOptions(CLI::App& command, SourceArguments& arguments) {
  command.add_option("SOURCE", arguments.where, kSourceHelp)
      ->type_name("")
      ->required()
      ->check(kNotEmpty);
  command.add_flag("--disc", arguments.as_disc, kDiscHelp);
}

std::optional<Album> SourceAlbum(const Env& env,
                                 const SourceArguments& arguments) {
  const std::string where = FolderForm(arguments.where);
  // With --disc the path is not probed at all. Otherwise whatever is not a folder, such as a cue
  // sheet, gives no album.
  if (arguments.as_disc || env.files.Probe(where).type != FileType::kFolder) {
    return std::nullopt;
  }
  return Album(where);
}

std::unique_ptr<AlbumLock> HoldSource(const Env& env,
                                      const SourceArguments& arguments,
                                      const std::string& command) {
  const std::optional<Album> album = SourceAlbum(env, arguments);
  // A source without an album has nothing to lock, but gets a lock object that holds none, so that
  // callers can take null as failure alone.
  if (!album) return std::make_unique<AlbumLock>();
  return HoldAlbum(env, *album, AlbumAccess::kRead, command);
}

std::unique_ptr<TrackSource> OpenSource(const TrackReader& reader,
                                        const SourceArguments& arguments) {
  const std::string where = FolderForm(arguments.where);
  return arguments.as_disc ? reader.OpenDisc(where)
                           : reader.OpenTrackSource(where);
}

bool ReportTracks(const std::vector<TrackReport>& reports) {
  for (const TrackReport& report : reports) {
    if (report.filler) continue;
    if (report.problem != ReadBackProblem::kNone) {
      // A track with a problem gets this error only; the majority warning below is for tracks
      // whose picture was decided in spite of differing frames.
      Message("error: " + TrackName(report) + " " + Problem(report));
    } else if (report.summary.frames_differing > 0) {
      const int differing = report.summary.frames_differing;
      Message("warning: " + TrackName(report) + ": " +
              std::to_string(differing) + " of " +
              std::to_string(kFramesPerTrack) +
              (differing == 1 ? " frames differs" : " frames differ") +
              "; its picture is taken by majority");
    }
  }
  // Comes after the loop, so corrections are listed after the errors and warnings. It does not
  // pass over fillers, so a filler that needed corrections is named as well.
  ReportCorrections(reports);
  return AllPicturesRead(reports);
}

bool ReportNoTrackRead(const std::string& source,
                       const std::vector<TrackReport>& reports) {
  // Prints nothing when at least one track was read, so a caller can go on after false and stop
  // after true.
  if (AnyTrackRead(reports)) return false;
  Message("error: " + source + " gives no album: none of its tracks can be " +
          "read");
  for (const TrackReport& report : reports) {
    Message("error: " + TrackName(report) + " " + Problem(report));
  }
  return true;
}

void ReportCorrections(const std::vector<TrackReport>& reports) {
  for (const TrackReport& report : reports) {
    if (report.read_problems == 0) continue;
    Message("warning: " + TrackName(report) + ": the drive needed " +
            std::to_string(report.read_problems) +
            (report.read_problems == 1 ? " correction" : " corrections"));
  }
}

size_t ReportLosses(const std::vector<TrackReport>& reports, bool written) {
  size_t tracks = 0;
  for (const TrackReport& report : reports) {
    // Tracks are counted, not phrases: one with both missing sound and damaged frames prints two
    // messages but adds 1.
    if (ReadBackExactly(report)) continue;
    ++tracks;
    for (const std::string& loss : Losses(report, written)) {
      Message((written ? "warning: " : "error: ") + TrackName(report) + " " +
              loss);
    }
  }
  return tracks;
}

size_t PictureTracks(const std::vector<TrackReport>& reports) {
  size_t pictures = 0;
  // Adds 1 for a picture track and 0 for a filler, whether or not the picture could be read.
  for (const TrackReport& report : reports) pictures += !report.filler;
  return pictures;
}

}  // namespace rovivar
