#include "check/finding.h"

#include <utility>

namespace rovivar {
namespace {

Severity SeverityOf(FindingKind kind) {
  switch (kind) {
    // The disc is made, but not as the files suggest; the user may mean it.
    case FindingKind::kFilesFolderUnlisted:
    case FindingKind::kNameCase:
    case FindingKind::kNameZeros:
    case FindingKind::kClipNotPlayable:
    case FindingKind::kClipCut:
    case FindingKind::kClipsLeftOut:
    case FindingKind::kStaleCueSheet:
    case FindingKind::kStaleTrack:
    case FindingKind::kTracksUnnamed:
    case FindingKind::kTracksWithoutSheet:
      return Severity::kWarning;
    // make fails or refuses, as a picture or clip that is there would be
    // lost or the disc would hold none; or the image cannot be burned as
    // it is.
    case FindingKind::kNoFilesFolder:
    case FindingKind::kNoCdFolder:
    case FindingKind::kNoPictures:
    case FindingKind::kPictureMissing:
    case FindingKind::kPicturesPastLast:
    case FindingKind::kPictureUnreadable:
    case FindingKind::kPictureRefused:
    case FindingKind::kClipUnreadable:
    case FindingKind::kCueSheetUnusable:
    case FindingKind::kCueSheetByCase:
    case FindingKind::kTrackFileMissing:
    case FindingKind::kTrackFileUnusable:
    case FindingKind::kTrackDamaged:
    case FindingKind::kTrackNoFrames:
    case FindingKind::kFillerSize:
    case FindingKind::kFillerNotZero:
      break;
  }
  return Severity::kError;
}

}  // namespace

Finding::Finding(FindingKind kind, std::string file)
    : kind(kind), severity(SeverityOf(kind)), file(std::move(file)) {}

}  // namespace rovivar
