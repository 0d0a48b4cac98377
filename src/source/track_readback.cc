#include "source/track_readback.h"

#include <algorithm>

#include "album/track_format.h"
#include "platform/file.h"

namespace rovivar {
namespace {

// make writes each track to a file of its own, from the file's start; the
// decoder then holds it to that exact layout. Anything else was read back
// from a disc or a one-file image, padded to sectors and maybe shifted.
TrackOrigin OriginOf(const std::vector<TrackEntry>& tracks, size_t i) {
  const bool own_file =
      tracks[i].offset == 0 &&
      (i + 1 == tracks.size() || tracks[i + 1].file != tracks[i].file);
  return own_file ? TrackOrigin::kTrackFile : TrackOrigin::kReadBack;
}

ReadBackProblem ProblemOf(const DecodedTrack& decoded) {
  if (decoded.content != TrackContent::kFrames) {
    return ReadBackProblem::kNotAPictureTrack;
  }
  return decoded.summary.picture_decided ? ReadBackProblem::kNone
                                         : ReadBackProblem::kPictureUndecided;
}

// The samples lost where the source lacks a track's bytes, and the frames
// whose bytes show damage.
void CountLosses(const DecodedTrack& decoded, TrackReport& report) {
  report.frames_damaged = decoded.summary.frames_differing;
  for (const TrackFinding& finding : decoded.findings) {
    if (finding.kind == TrackFindingKind::kMarkers) ++report.frames_damaged;
    if (finding.kind != TrackFindingKind::kMissingBytes) continue;
    // Sample g is the last byte of group g of the layout, which starts at
    // the shift.
    const int64_t first =
        (finding.offset - decoded.summary.shift_bytes) / int64_t{kGroupBytes};
    const int64_t end = first + int64_t(finding.count / kGroupBytes);
    const int64_t samples = int64_t{kTrackSamples};
    report.samples_missing += size_t(std::max<int64_t>(
        0, std::min(end, samples) - std::clamp<int64_t>(first, 0, samples)));
  }
}

}  // namespace

std::vector<TrackReport> ReadBackTracks(TrackSource& source,
                                        const TrackSink& sink) {
  const std::vector<TrackEntry>& tracks = source.tracks();
  std::vector<TrackReport> reports;
  for (size_t i = 0; i < tracks.size(); ++i) {
    const TrackEntry& entry = tracks[i];
    const bool last = i + 1 == tracks.size();
    TrackReport report;
    report.index = i;
    report.number = entry.number;
    report.file = entry.file;
    const bool too_long = entry.length > kMaxReadBytes;
    if (last && (too_long || entry.fault != TrackFault::kNone)) {
      report.filler = true;
      if (entry.fault != TrackFault::kNone) {
        report.problem = ReadBackProblem::kUnreadable;
        report.reason = entry.reason;
      }
      reports.push_back(report);
      break;
    }
    DecodedTrack decoded;
    if (too_long) {
      report.problem = ReadBackProblem::kTooLong;
    } else {
      try {
        const TrackBytes bytes = source.Read(i);
        report.bytes = bytes.length;
        report.read_problems = source.read_problems();
        decoded = DecodeTrack(bytes, OriginOf(tracks, i));
        report.content = decoded.content;
        report.summary = decoded.summary;
        report.filler = last && decoded.content == TrackContent::kAllZero;
        if (!report.filler) report.problem = ProblemOf(decoded);
        if (decoded.content == TrackContent::kFrames) {
          CountLosses(decoded, report);
        }
      } catch (const FileError& error) {
        report.problem = ReadBackProblem::kUnreadable;
        report.reason = error.reason();
      }
    }
    if (!report.filler) sink(report, decoded);
    reports.push_back(report);
  }
  return reports;
}

bool AnyTrackRead(const std::vector<TrackReport>& reports) {
  return std::any_of(reports.begin(), reports.end(), [](const auto& report) {
    return report.problem != ReadBackProblem::kUnreadable;
  });
}

bool AllPicturesRead(const std::vector<TrackReport>& reports) {
  return std::all_of(reports.begin(), reports.end(), [](const auto& report) {
    return report.filler || report.problem == ReadBackProblem::kNone;
  });
}

bool ReadBackExactly(const TrackReport& report) {
  return report.filler ||
         (report.problem == ReadBackProblem::kNone &&
          report.samples_missing == 0 && report.frames_damaged == 0);
}

}  // namespace rovivar
