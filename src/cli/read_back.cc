#include "cli/read_back.h"

#include "album/album.h"
#include "album/track_file.h"
#include "cli/command.h"
#include "cli/console.h"

namespace rovivar {
namespace {

std::string TrackName(const TrackReport& report) {
  return "track " + std::to_string(report.number) + " (" + report.file + ")";
}

std::string Problem(const TrackReport& report) {
  switch (report.problem) {
    case ReadBackProblem::kNone:
      break;
    case ReadBackProblem::kUnreadable:
      return "cannot be read: " + report.reason;
    case ReadBackProblem::kNotAPictureTrack:
      return "holds no picture frames";
    case ReadBackProblem::kTooLong:
      return "is longer than a picture track can be";
    case ReadBackProblem::kPictureUndecided:
      return "has frames too damaged for a majority to decide its picture";
  }
  return "";
}

}  // namespace

void AddSourceOptions(CLI::App& command, SourceArguments& arguments) {
  command
      .add_option("SOURCE", arguments.where,
                  "an album's folder (its CD/VEDA.cue), a cue sheet, or a "
                  "drive such as /dev/cdrom")
      ->required()
      ->check(kNotEmpty);
  command.add_flag("--disc", arguments.as_disc,
                   "read a cue sheet's one-file image as a drive reads a "
                   "disc, through the disc reader");
}

std::unique_ptr<TrackSource> OpenSource(const SourceArguments& arguments) {
  const std::string where = ProgramFolderForm(arguments.where);
  return arguments.as_disc ? OpenDisc(where) : OpenTrackSource(where);
}

bool ReportTracks(const std::vector<TrackReport>& reports) {
  for (const TrackReport& report : reports) {
    if (report.filler) continue;
    if (report.problem != ReadBackProblem::kNone) {
      Message("error: " + TrackName(report) + " " + Problem(report));
    } else if (report.summary.frames_differing > 0) {
      Message("warning: " + TrackName(report) + ": " +
              std::to_string(report.summary.frames_differing) + " of " +
              std::to_string(kFramesPerTrack) +
              " frames differ; its picture is taken by majority");
    }
    if (report.read_problems > 0) {
      Message("warning: " + TrackName(report) + ": the drive needed " +
              std::to_string(report.read_problems) + " corrections");
    }
  }
  return AllPicturesRead(reports);
}

size_t PictureTracks(const std::vector<TrackReport>& reports) {
  size_t pictures = 0;
  for (const TrackReport& report : reports) pictures += !report.filler;
  return pictures;
}

}  // namespace rovivar
