/*
 * Builds findings through one factory for each kind, which fixes the kind and fills just the
 * fields that kind carries. Each ends in the private constructor, which derives the severity from
 * the kind, so a caller cannot pick one that disagrees. Shapes that several kinds share go through
 * WithReason, WithNumbers or WithTrackFiles; the other factories set their fields on a local
 * Finding before they return it. The class has no setters, so what a factory leaves alone reads as
 * the default its header gives it.
 */
#include "check/finding.h"

#include <utility>

namespace rovivar {
namespace {

// The one place that decides whether a kind means failure. A new kind needs a case here as well as
// in the enum.
Severity SeverityOf(FindingKind kind) {
  // There is no default case, so a compiler that checks switches over enums can point out a kind
  // that was added without one.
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
    case FindingKind::kLeftover:
      return Severity::kWarning;
    // make fails or refuses, as a picture or clip that is there would be
    // lost or the disc would hold none; or the image cannot be burned as
    // it is.
    case FindingKind::kNoFilesFolder:
    case FindingKind::kNoCdFolder:
    case FindingKind::kNoRoom:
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
  // The error kinds break out to here, and so would a kind without a case: it counts as an error
  // rather than passing as a mere warning.
  return Severity::kError;
}

}  // namespace

// The severity is fixed here once. With no index given, the header's default of -1 stands, since 0
// is a real picture or track.
Finding::Finding(FindingKind kind, std::string file, int index)
    : kind_(kind),
      severity_(SeverityOf(kind)),
      file_(std::move(file)),
      index_(index) {}

// Takes the index without a default, so kinds that have none pass -1 themselves.
Finding Finding::WithReason(FindingKind kind, std::string file, int index,
                            std::string reason) {
  Finding f(kind, std::move(file), index);
  f.reason_ = std::move(reason);
  return f;
}

Finding Finding::WithNumbers(FindingKind kind, std::string file, int index,
                             std::vector<int> numbers) {
  Finding f(kind, std::move(file), index);
  f.numbers_ = std::move(numbers);
  return f;
}

Finding Finding::NoFilesFolder(std::string file, std::string reason) {
  return WithReason(FindingKind::kNoFilesFolder, std::move(file), -1,
                    std::move(reason));
}

Finding Finding::FilesFolderUnlisted(std::string file, std::string reason) {
  return WithReason(FindingKind::kFilesFolderUnlisted, std::move(file), -1,
                    std::move(reason));
}

Finding Finding::NoCdFolder(std::string file, std::string reason) {
  return WithReason(FindingKind::kNoCdFolder, std::move(file), -1,
                    std::move(reason));
}

// The room is set for every finding of this kind, unlike FillerSize, where it may be empty.
Finding Finding::NoRoom(std::string file, MakeRoom room) {
  Finding f(FindingKind::kNoRoom, std::move(file));
  f.room_ = room;
  return f;
}

Finding Finding::NoPictures(std::string file) {
  return Finding(FindingKind::kNoPictures, std::move(file));
}

// The index is the gap and the numbers are what lies past it: with pictures 0 to 4, 6 and 7 there,
// index is 5 and numbers are 6 and 7.
Finding Finding::PictureMissing(std::string file, int index,
                                std::vector<int> numbers) {
  return WithNumbers(FindingKind::kPictureMissing, std::move(file), index,
                     std::move(numbers));
}

// Carries both a reason and numbers, which neither shared helper takes, so the fields are set here
// one by one.
Finding Finding::PictureUnreadable(std::string file, int index,
                                   std::string reason,
                                   std::vector<int> numbers) {
  Finding f(FindingKind::kPictureUnreadable, std::move(file), index);
  f.reason_ = std::move(reason);
  f.numbers_ = std::move(numbers);
  return f;
}

Finding Finding::PicturesPastLast(std::string file, std::vector<int> numbers) {
  return WithNumbers(FindingKind::kPicturesPastLast, std::move(file), -1,
                     std::move(numbers));
}

Finding Finding::PictureRefused(std::string file, int index,
                                std::string reason) {
  return WithReason(FindingKind::kPictureRefused, std::move(file), index,
                    std::move(reason));
}

// The file is the name as found in the folder, and looked_for the one make would open.
Finding Finding::NameCase(std::string file, int index, std::string looked_for) {
  Finding f(FindingKind::kNameCase, std::move(file), index);
  f.looked_for_ = std::move(looked_for);
  return f;
}

// Same fields as NameCase, but the number's form differs: 05.bmp where make looks for 5.bmp.
Finding Finding::NameZeros(std::string file, int index,
                           std::string looked_for) {
  Finding f(FindingKind::kNameZeros, std::move(file), index);
  f.looked_for_ = std::move(looked_for);
  return f;
}

Finding Finding::ClipUnreadable(std::string file, int index,
                                std::string reason) {
  return WithReason(FindingKind::kClipUnreadable, std::move(file), index,
                    std::move(reason));
}

Finding Finding::ClipNotPlayable(std::string file, int index,
                                 SoundFormat sound) {
  Finding f(FindingKind::kClipNotPlayable, std::move(file), index);
  f.sound_ = std::move(sound);
  return f;
}

Finding Finding::ClipCut(std::string file, int index, SoundFormat sound,
                         uint64_t clip_bytes) {
  Finding f(FindingKind::kClipCut, std::move(file), index);
  f.sound_ = std::move(sound);
  f.clip_bytes_ = clip_bytes;
  return f;
}

Finding Finding::ClipsLeftOut(std::string file, std::vector<int> numbers) {
  return WithNumbers(FindingKind::kClipsLeftOut, std::move(file), -1,
                     std::move(numbers));
}

Finding Finding::CueSheetUnusable(std::string file, std::string reason) {
  return WithReason(FindingKind::kCueSheetUnusable, std::move(file), -1,
                    std::move(reason));
}

Finding Finding::CueSheetByCase(std::string file, std::vector<int> numbers) {
  return WithNumbers(FindingKind::kCueSheetByCase, std::move(file), -1,
                     std::move(numbers));
}

// Both counts leave out the filler: a sheet of 8 tracks gives 7. They can be equal, as the image
// check compares the sheet's text and not just its length.
Finding Finding::StaleCueSheet(std::string file, int sheet_tracks,
                               int make_tracks) {
  Finding f(FindingKind::kStaleCueSheet, std::move(file));
  f.sheet_tracks_ = sheet_tracks;
  f.make_tracks_ = make_tracks;
  return f;
}

Finding Finding::TrackFileMissing(std::string file, int index) {
  return Finding(FindingKind::kTrackFileMissing, std::move(file), index);
}

Finding Finding::TrackFileUnusable(std::string file, int index,
                                   std::string reason) {
  return WithReason(FindingKind::kTrackFileUnusable, std::move(file), index,
                    std::move(reason));
}

// Holds one fault of the decoder, so a track with several gives as many findings with the same
// file and index.
Finding Finding::TrackDamaged(std::string file, int index, TrackFinding track) {
  Finding f(FindingKind::kTrackDamaged, std::move(file), index);
  f.track_ = track;
  return f;
}

Finding Finding::TrackNoFrames(std::string file, int index,
                               uint64_t track_bytes) {
  Finding f(FindingKind::kTrackNoFrames, std::move(file), index);
  f.track_bytes_ = track_bytes;
  return f;
}

// Nothing here limits these to one; the image check stops after the first.
Finding Finding::StaleTrack(std::string file, int index) {
  return Finding(FindingKind::kStaleTrack, std::move(file), index);
}

// The index is the filler's track, one past the last picture: 5 for an image of pictures 0 to 4.
// The room stays empty when the filler is too long.
Finding Finding::FillerSize(std::string file, int index, uint64_t filler_bytes,
                            uint64_t expected_bytes,
                            std::optional<MakeRoom> room) {
  Finding f(FindingKind::kFillerSize, std::move(file), index);
  f.filler_bytes_ = filler_bytes;
  f.expected_bytes_ = expected_bytes;
  f.room_ = room;
  return f;
}

// An offset of 0 is a real position, the filler's first byte, and also the field's default, so
// kind() must be looked at first.
Finding Finding::FillerNotZero(std::string file, int index, uint64_t offset) {
  Finding f(FindingKind::kFillerNotZero, std::move(file), index);
  f.offset_ = offset;
  return f;
}

// The caller adds up the sizes; the sum is 64-bit, as many track files together can pass what 32
// bits hold.
Finding Finding::WithTrackFiles(FindingKind kind, std::string file,
                                std::vector<int> numbers,
                                uint64_t total_bytes) {
  Finding f = WithNumbers(kind, std::move(file), -1, std::move(numbers));
  f.total_bytes_ = total_bytes;
  return f;
}

// The image check passes this and TracksWithoutSheet as function pointers of one type, so the two
// must keep the same parameters.
Finding Finding::TracksUnnamed(std::string file, std::vector<int> numbers,
                               uint64_t total_bytes) {
  return WithTrackFiles(FindingKind::kTracksUnnamed, std::move(file),
                        std::move(numbers), total_bytes);
}

Finding Finding::TracksWithoutSheet(std::string file, std::vector<int> numbers,
                                    uint64_t total_bytes) {
  return WithTrackFiles(FindingKind::kTracksWithoutSheet, std::move(file),
                        std::move(numbers), total_bytes);
}

Finding Finding::Leftover(std::string file) {
  return Finding(FindingKind::kLeftover, std::move(file));
}

}  // namespace rovivar
