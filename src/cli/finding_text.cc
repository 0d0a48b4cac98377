/*
 * Turns a check's finding into one line of text: severity, file, what is wrong and, mostly in
 * parentheses, what to do about it. FindingLine writes the front and calls Body, which picks the
 * sentence by the finding's kind and builds it from small helpers for counts, runs of numbered
 * files, sound formats and disk room. Which other parts of a finding are read depends on its kind,
 * so a finding has to carry what its kind's sentence uses. The remaining public functions word the
 * summary lines and the pieces that can be used alone. Nothing here keeps state: each string comes
 * from the arguments alone.
 */
#include "cli/finding_text.h"

#include <cstdio>
#include <functional>

#include "album/album.h"
#include "album/track_file.h"
#include "album/track_format.h"
#include "cli/console.h"
#include "platform/path.h"
#include "util/number_text.h"

namespace rovivar {
namespace {

// Only exactly 1 takes `one`, so zero reads "0 bytes". The two forms may carry a verb as well, as
// in "frame carries" and "frames carry", which keeps noun and verb in step.
std::string Counted(int64_t n, const std::string& one,
                    const std::string& many) {
  return Count(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string SamplesInSeconds(uint64_t samples) {
  // Room enough for the largest count: 2^64 has 20 digits, and the point, three decimals and the
  // terminating zero bring it to 25 bytes.
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", double(samples) / kClipRate);
  std::string seconds = text;
  // Cuts trailing zeros back to the last other character, at the latest the decimal point, so the
  // zeros of a whole number survive: "10.000" becomes "10." and then "10", "1.500" becomes "1.5",
  // and "0.000" becomes "0".
  seconds.erase(seconds.find_last_not_of('0') + 1);
  if (seconds.back() == '.') seconds.pop_back();
  return seconds;
}

namespace {

using NameOf = std::function<std::string(int)>;

// These three share one shape, number in and file name out, so that Listed can name any of the
// kinds through NameOf.
std::string PictureName(int k) { return AlbumFileName(AlbumFile::kPicture, k); }
std::string ClipName(int k) { return AlbumFileName(AlbumFile::kClip, k); }
std::string TrackName(int k) { return AlbumFileName(AlbumFile::kTrack, k); }

// Names of numbered files, runs of three or more as "6.bmp to 19.bmp",
// and only the first few runs of a long list.
std::string Listed(const std::vector<int>& numbers, const NameOf& name) {
  // The limit counts runs, not files: one run of ninety pictures takes a single place, ninety
  // scattered ones would take ninety.
  constexpr int kRunsShown = 6;
  std::string list;
  int runs = 0;
  size_t i = 0;
  // Each pass takes one run, from `i` up to but not including `end`. Numbers have to come in
  // ascending order without repeats, since only a step of exactly one continues a run. {6, 7, 8,
  // 10, 11, 13} gives "6.bmp to 8.bmp, 10.bmp, 11.bmp, 13.bmp".
  for (; i < numbers.size() && runs < kRunsShown; ++runs) {
    size_t end = i + 1;
    while (end < numbers.size() && numbers[end] == numbers[end - 1] + 1) ++end;
    list += (runs ? ", " : "") + name(numbers[i]);
    // A run of two is written as two names, since "to" between neighbours would suggest more files
    // in between.
    if (end - i == 2) list += ", " + name(numbers[i + 1]);
    if (end - i > 2) list += " to " + name(numbers[end - 1]);
    i = end;
  }
  // `i` now stands at the first number not named, so what is left is counted in files: of 1, 3, 5
  // and so on up to 17, six are named and " and 3 more" follows.
  if (i < numbers.size()) {
    list += " and " + Count(int64_t(numbers.size() - i)) + " more";
  }
  return list;
}

// "6.bmp to 19.bmp are", "7.bmp is".
std::string ListedAre(const std::vector<int>& numbers, const NameOf& name) {
  return Listed(numbers, name) + (numbers.size() == 1 ? " is" : " are");
}

// Callers pass the index of the first picture that make cannot use. As numbering starts at 0, that
// index is also the count of pictures before it: with 5.bmp missing, the album ends after 5
// pictures.
std::string AlbumEnd(int picture_count) {
  if (picture_count == 0) return "the album has no pictures";
  return "the album ends after " +
         Counted(picture_count, "picture", "pictures");
}

// Brings its own "; " so that it can be appended to AlbumEnd's words as it is, and adds nothing
// when no later picture is lost.
std::string LeftOut(const std::vector<int>& numbers) {
  if (numbers.empty()) return "";
  return "; " + ListedAre(numbers, PictureName) + " left out";
}

// Names only what departs from the usual in wave files, where 8-bit samples are unsigned and wider
// ones signed: signed 16-bit is just "16-bit", but signed 8-bit says so. Compressed sound goes by
// its encoding's name, without a bit depth.
std::string Encoding(const SoundFormat& sound) {
  const std::string bits = std::to_string(sound.bits) + "-bit";
  switch (sound.sample_kind) {
    case SampleKind::kSigned:
      return sound.bits == 8 ? bits + " signed" : bits;
    case SampleKind::kUnsigned:
      return bits;
    case SampleKind::kFloat:
      return bits + " float";
    case SampleKind::kCompressed:
      return sound.encoding_name;
  }
  return sound.encoding_name;
}

std::string Channels(int channels) {
  if (channels == 1) return "mono";
  if (channels == 2) return "stereo";
  return std::to_string(channels) + "-channel";
}

// A file read as sound: "16-bit stereo 48,000 Hz"; "not a wave file:
// FLAC (...)".
std::string SoundText(const SoundFormat& sound) {
  const std::string what = Encoding(sound) + " " + Channels(sound.channels) +
                           " " + Count(sound.sample_rate) + " Hz";
  if (sound.is_wave) return what;
  return "not a wave file: " + sound.format_name + " (" + what + ")";
}

// Says what is wrong within a track, as a phrase to which Body adds the consequence. The unit of
// `count` changes with the kind: bytes of the whole file for kSize, marker bytes for kMarkers,
// frames for kPictureDiffers. A new kind has to settle its own unit here.
std::string TrackFindingText(const TrackFinding& f) {
  const std::string at = "offset " + Count(f.offset);
  switch (f.kind) {
    case TrackFindingKind::kSize:
      return Counted(int64_t(f.count), "byte", "bytes") + ", not " +
             Count(int64_t(f.expected));
    case TrackFindingKind::kShift:
      return "its frames begin at " + at + ", not at its start";
    case TrackFindingKind::kMissingBytes:
      return Counted(int64_t(f.count), "byte", "bytes") +
             " of it are missing from " + at;
    case TrackFindingKind::kMarkers:
      return "frame " + std::to_string(f.frame) + " has " +
             Counted(int64_t(f.count), "wrong marker byte",
                     "wrong marker bytes") +
             ", the first at " + at;
    case TrackFindingKind::kPictureDiffers:
      return Counted(int64_t(f.count), "frame carries", "frames carry") +
             " a picture other than the rest's, the first frame " +
             std::to_string(f.frame) + " at " + at;
    case TrackFindingKind::kPictureUndecided:
      return "its frames do not agree on the picture at " +
             Counted(int64_t(f.count), "byte", "bytes") + ", the first at " +
             at;
    case TrackFindingKind::kZeroTail:
      return "its zero tail holds a nonzero byte at " + at;
  }
  return "";
}

// Starts with a space, as it is appended straight after a last word. It is a character array, so a
// sentence made only of a literal must become a std::string before the two can be joined.
constexpr char kMakeAgain[] = " (run make again)";

// "0.bin to 20.bin (600,000,000 bytes in all)", "3.bin (10 bytes)".
std::string TrackFiles(const std::vector<int>& numbers, uint64_t size) {
  // `size` is the sum over all the files listed, hence "in all" as soon as there is more than one.
  return Listed(numbers, TrackName) + " (" +
         Counted(int64_t(size), "byte", "bytes") +
         (numbers.size() == 1 ? ")" : " in all)");
}

// "it" for one file, "them" for more.
std::string Them(const std::vector<int>& numbers) {
  return numbers.size() == 1 ? "it" : "them";
}

// The room a make needs against what is free, and what to do; only where
// it falls short, as what is free changes by the moment.
std::string RoomText(const MakeRoom& room) {
  if (room.Enough()) {
    return std::string("CD's disk now has the room make needs") + kMakeAgain;
  }
  // The shortfall below is a plain subtraction, so it counts on Enough() having returned true
  // whenever the need is not above what is free. With 700 bytes needed and 200 free, it asks to
  // free 500.
  return "make needs " + Counted(int64_t(room.needed_bytes), "byte", "bytes") +
         " more than CD's files take now, and " +
         Count(int64_t(room.free_bytes)) + " " +
         (room.free_bytes == 1 ? "is" : "are") + " free (free " +
         Counted(int64_t(room.needed_bytes - room.free_bytes), "byte",
                 "bytes") +
         ", then run make again)";
}

// What is wrong, and what to do.
std::string Body(const Finding& f) {
  // Each sentence follows "FILE: " on the line, so the file is its unspoken subject and it starts
  // in lower case. Without a default case, a compiler that checks switches over enums can point
  // out a kind that has no words yet.
  switch (f.kind()) {
    case FindingKind::kNoFilesFolder:
      return "not there as a folder (" + f.reason() +
             "), so the album is empty (put the pictures 0.bmp, 1.bmp, ... "
             "in it, or run prepare)";
    case FindingKind::kFilesFolderUnlisted:
      return "does not list (" + f.reason() +
             "), so names that make does not count are not looked for (let "
             "the folder be read)";
    case FindingKind::kNoCdFolder:
      return "not there as a folder (" + f.reason() +
             "): make writes the image into it and does not create it "
             "(create the folder; prepare creates it with Files)";
    // The room is dereferenced without a test, so a finding of this kind must come with one,
    // unlike kFillerSize, where it is optional.
    case FindingKind::kNoRoom:
      return "not enough room on its disk, so make would stop when the disk "
             "is full; " +
             RoomText(*f.room());
    case FindingKind::kNoPictures:
      return "missing, and Files holds no other picture, so the disc would "
             "hold no picture (put the pictures 0.bmp, 1.bmp, ... in Files, "
             "or run prepare)";
    // With index 5 and numbers 7 and 8: "missing, so the album ends after 5 pictures; 7.bmp, 8.bmp
    // are left out".
    case FindingKind::kPictureMissing:
      return "missing, so " + AlbumEnd(f.index()) + LeftOut(f.numbers()) +
             " (renumber them, or run prepare)";
    case FindingKind::kPictureUnreadable:
      return "there but does not open (" + f.reason() +
             "), so make takes it for missing and " + AlbumEnd(f.index()) +
             LeftOut(f.numbers()) + " (make it a file that reads)";
    // Numbers start at 0, so the last picture an album can have is one below kMaxPictures.
    case FindingKind::kPicturesPastLast:
      return ListedAre(f.numbers(), PictureName) + " numbered past " +
             PictureName(kMaxPictures - 1) + ", the last an album has, so " +
             (f.numbers().size() == 1 ? "it is left out (start another album "
                                        "with it)"
                                      : "they are left out (start another "
                                        "album with them)");
    case FindingKind::kPictureRefused:
      return f.reason() +
             ", so make refuses the album (run prepare to convert it)";
    case FindingKind::kNameCase:
      return "make looks for " + f.looked_for() +
             " and, names here being matched by case, does not count this "
             "file (rename it " +
             f.looked_for() + ")";
    case FindingKind::kNameZeros:
      return "make looks for " + f.looked_for() +
             ", its number without leading zeros, and does not count this "
             "file (rename it " +
             f.looked_for() + ")";
    case FindingKind::kClipUnreadable:
      return "there but does not open (" + f.reason() + "), so picture " +
             std::to_string(f.index()) +
             " has no sound (make it a file that reads)";
    case FindingKind::kClipNotPlayable:
      // Bytes no sound reader knows may well be samples already, as
      // extract writes a clip that had no header.
      if (!f.sound().is_sound) {
        return "no wave header: its bytes play as they are, as 8-bit mono " +
               Count(kClipRate) +
               " Hz samples (if it is a sound file, run prepare to convert "
               "it)";
      }
      return SoundText(f.sound()) +
             ", so it plays as noise: the disc takes a clip's bytes as 8-bit "
             "mono " +
             Count(kClipRate) + " Hz (run prepare to convert it)";
    // The sound's length comes from its frames, the cut from the file's bytes, since on the disc
    // each byte plays as one sample, the header's too. The cut is therefore a little more than the
    // sound's length less the track's. clip_bytes() has to exceed kTrackSamples, or the difference
    // makes no sense.
    case FindingKind::kClipCut:
      return SamplesInSeconds(uint64_t(f.sound().frames)) +
             " seconds long, so its last " +
             SamplesInSeconds(f.clip_bytes() - kTrackSamples) +
             " seconds are cut: a track carries the first " +
             SamplesInSeconds(kTrackSamples) +
             " seconds, header included (shorten it, or run prepare)";
    case FindingKind::kClipsLeftOut:
      return ListedAre(f.numbers(), ClipName) +
             (f.numbers().size() == 1
                  ? " without its picture in the album, so it is left out "
                    "(add its picture, or remove it)"
                  : " without their pictures in the album, so they are left "
                    "out (add their pictures, or remove them)");
    case FindingKind::kCueSheetUnusable:
      return f.reason() + ", so the image cannot be burned" + kMakeAgain;
    case FindingKind::kCueSheetByCase:
      return "names " + Listed(f.numbers(), TrackName) +
             " in other letter case than the files have, as a sheet made on "
             "Windows does, so a CD writing tool here does not find them (run "
             "make here, or rename the files as the sheet names them)";
    // Equal track counts mean that the sheets differ in something else, so naming both counts
    // would explain nothing. Otherwise both are given: "names 5 picture tracks where make would
    // now write 7".
    case FindingKind::kStaleCueSheet:
      return (f.sheet_tracks() == f.make_tracks()
                  ? std::string("differs from the sheet make would write now")
                  : "names " +
                        Counted(f.sheet_tracks(), "picture track",
                                "picture tracks") +
                        " where make would now write " +
                        Count(f.make_tracks())) +
             ", so the image is stale" + kMakeAgain;
    case FindingKind::kTrackFileMissing:
      return std::string("named by the cue sheet but not there") + kMakeAgain;
    case FindingKind::kTrackFileUnusable:
      return f.reason() + kMakeAgain;
    case FindingKind::kTrackDamaged:
      return TrackFindingText(f.track()) +
             ", so the disc may show or play the track wrongly" + kMakeAgain;
    // NoFramesText already tells the length of a file that is empty or shorter than a track. Only
    // for one of full length or more is it added here, so that it appears once.
    case FindingKind::kTrackNoFrames:
      return NoFramesText(f.track_bytes()) +
             (f.track_bytes() >= kTrackBytes
                  ? " (" + Count(int64_t(f.track_bytes())) + " bytes)"
                  : "") +
             kMakeAgain;
    case FindingKind::kStaleTrack:
      return "differs from the track make would write from Files now, so "
             "the image is stale" +
             std::string(kMakeAgain);
    case FindingKind::kFillerSize: {
      const std::string size =
          "the filler is " +
          Counted(int64_t(f.filler_bytes()), "byte", "bytes") + ", not " +
          Count(int64_t(f.expected_bytes()));
      // A finding with a room is taken as a make that ran out of disk. RoomText ends with its own
      // advice to run make again, so kMakeAgain is added only on the path without a room.
      if (!f.room()) return size + kMakeAgain;
      return size + ", cut short as by a full disk; " + RoomText(*f.room());
    }
    case FindingKind::kFillerNotZero:
      return "the filler holds a nonzero byte at offset " +
             Count(int64_t(f.offset())) + ", where it is all zero" + kMakeAgain;
    // Here the sheet exists but passes these files by, so they are surplus and deleting them is
    // the advice. In kTracksWithoutSheet nothing names any track, so making again is offered
    // first.
    case FindingKind::kTracksUnnamed:
      return "holds " + TrackFiles(f.numbers(), f.total_bytes()) +
             ", which the cue sheet does not name, so no burn takes " +
             Them(f.numbers()) + " (an earlier make of more pictures left " +
             Them(f.numbers()) + "; " +
             (f.numbers().size() == 1 ? "it" : "they") + " can be deleted)";
    case FindingKind::kTracksWithoutSheet:
      return "holds " + TrackFiles(f.numbers(), f.total_bytes()) +
             " but no cue sheet " + kCueSheetName +
             ", so there is no image to burn (run make again, or delete " +
             Them(f.numbers()) + ")";
    case FindingKind::kLeftover:
      return "left half written by a run that was interrupted; nothing "
             "reads it, and it can be deleted";
  }
  // Reached only by a value outside the cases above, each of which returns.
  return "";
}

}  // namespace

std::string NoFramesText(uint64_t track_bytes) {
  if (track_bytes == 0) return "is empty";
  // The bound is exclusive: a file of exactly kTrackBytes is not called cut short and gets the
  // plain words below.
  if (track_bytes < kTrackBytes) {
    return "is cut short at " + Counted(int64_t(track_bytes), "byte", "bytes") +
           ", so it holds no picture frames";
  }
  return "holds no picture frames";
}

// Any severity other than kError reads as a warning.
std::string FindingLine(const Finding& finding) {
  return std::string(finding.severity() == Severity::kError ? "error"
                                                            : "warning") +
         ": " + finding.file() + ": " + Body(finding);
}

// With errors the wording turns conditional, as make then refuses the album. "below" binds the
// caller to print the errors after this line.
std::string PictureCountLine(int picture_count, int errors) {
  std::string line = errors > 0 ? "make would use " : "make uses ";
  if (picture_count == 0) {
    line += "no pictures";
  } else {
    line +=
        Counted(picture_count, "picture", "pictures") + ", " + PictureName(0);
    // A single picture is named once, "1 picture, 0.bmp", and not as a range from itself to
    // itself.
    if (picture_count > 1) line += " to " + PictureName(picture_count - 1);
  }
  if (errors > 0) {
    line += ", but refuses this album: " + Counted(errors, "error", "errors") +
            " below";
  }
  return line;
}

std::string ImageLine(const ImageCheck& image) {
  if (!image.found) return "CD holds no image yet";
  // A negative count stands for a sheet that was found but could not be read. It has to be caught
  // before the count is worded, while 0 is a real count and reads "0 pictures".
  if (image.picture_tracks < 0)
    return "CD holds a cue sheet that does not read";
  return "CD holds an image of " +
         Counted(image.picture_tracks, "picture", "pictures");
}

}  // namespace rovivar
