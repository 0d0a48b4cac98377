#include "check/image_check.h"

#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>

#include "album/album.h"
#include "album/cue_sheet.h"
#include "album/track_decoder.h"
#include "album/track_file.h"
#include "album/zero_bytes.h"
#include "check/finding_path.h"
#include "check/make_room.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "source/track_reader.h"
#include "source/track_source.h"
#include "util/letter_case.h"

namespace rovivar {
namespace {

// Findings about an image's files, named as below the album.
class Findings {
 public:
  explicit Findings(const Album& album) : album_(album) {}

  void Add(Finding finding) { list_.push_back(std::move(finding)); }
  // A path as findings name it, below the album's folder.
  std::string In(const std::string& path) const {
    return InAlbum(album_, path);
  }
  std::string TrackFile(const TrackSource& source, size_t i) const {
    return In(source.tracks()[i].file);
  }
  std::vector<Finding>& list() { return list_; }

 private:
  const Album& album_;
  std::vector<Finding> list_;
};

// Whether track i's file can be had; a finding where it cannot.
bool Available(const TrackSource& source, size_t i, Findings& findings) {
  const TrackEntry& entry = source.tracks()[i];
  switch (entry.fault) {
    case TrackFault::kNone:
      return true;
    case TrackFault::kFileMissing:
      findings.Add(
          Finding::TrackFileMissing(findings.TrackFile(source, i), int(i)));
      return false;
    case TrackFault::kFileUnreadable:
    case TrackFault::kFileShort:
    case TrackFault::kDataTrack:
      break;
  }
  findings.Add(Finding::TrackFileUnusable(findings.TrackFile(source, i), int(i),
                                          entry.reason));
  return false;
}

// Streams the filler, track i, which is too long to hold: its size and
// whether it is all zero. One cut short tells the room a make of
// `picture_count` pictures takes, as a full disk cuts it.
std::vector<Finding> CheckFiller(FileSystem& files, const Album& album,
                                 int picture_count, TrackSource& source,
                                 size_t i) {
  Findings findings(album);
  if (!Available(source, i, findings)) return findings.list();
  ZeroScan scan;
  try {
    source.Stream(i, [&scan](const uint8_t* bytes, size_t size) {
      scan.Add(bytes, size);
    });
  } catch (const FileError& error) {
    findings.Add(Finding::TrackFileUnusable(findings.TrackFile(source, i),
                                            int(i), error.reason()));
    return findings.list();
  }
  const uint64_t expected = uint64_t(FillerSize(int(i) - 1));
  if (scan.length() != expected) {
    std::optional<MakeRoom> room;
    if (scan.length() < expected) {
      room = RoomForMake(files, album, picture_count);
    }
    findings.Add(Finding::FillerSize(findings.TrackFile(source, i), int(i),
                                     scan.length(), expected, room));
  }
  if (scan.first_nonzero()) {
    findings.Add(Finding::FillerNotZero(findings.TrackFile(source, i), int(i),
                                        *scan.first_nonzero()));
  }
  return findings.list();
}

class ImageChecker {
 public:
  ImageChecker(const Env& env, const Album& album, int picture_count)
      : files_(env.files),
        reader_(env.reader),
        album_(album),
        picture_count_(picture_count),
        findings_(album_) {}

  ImageCheck Check() {
    ImageCheck check;
    const std::string cue = album_.CueSheetPath();
    ListTrackFiles();
    if (!files_.Probe(cue).NameTaken()) {
      AddTrackFiles(Finding::TracksWithoutSheet, track_files_);
      check.findings = findings_.list();
      return check;
    }
    check.found = true;
    // The filler's hundreds of MB take about as long to stream as all the
    // tracks to check: it goes beside them, from a source of its own, as
    // a source reads one file at a time.
    std::unique_ptr<TrackSource> filler_source;
    try {
      source_ = reader_.OpenCueSheet(cue);
      filler_source = reader_.OpenCueSheet(cue);
    } catch (const FileError& error) {
      // The reader that would not load, not the sheet: nothing is known
      // of the image, and the check cannot go on.
      if (error.kind() == FileError::Kind::kNotSupported) throw;
      findings_.Add(
          Finding::CueSheetUnusable(findings_.In(cue), error.reason()));
      check.findings = findings_.list();
      return check;
    }
    const std::vector<TrackEntry>& tracks = source_->tracks();
    // A sheet that names no track does not open; were one to, it would
    // hold no filler to check.
    if (tracks.empty()) {
      findings_.Add(Finding::CueSheetUnusable(findings_.In(cue),
                                              kTracklessCueSheetReason));
      check.findings = findings_.list();
      return check;
    }
    const size_t filler = tracks.size() - 1;
    check.picture_tracks = int(filler);
    std::future<std::vector<Finding>> filler_findings = std::async(
        std::launch::async, CheckFiller, std::ref(files_), std::cref(album_),
        picture_count_, std::ref(*filler_source), filler);
    CheckNames(tracks);
    CheckUnnamed(tracks);
    CheckCueText(cue, check.picture_tracks);
    for (size_t i = 0; i < filler; ++i) CheckTrack(i);
    check.findings = findings_.list();
    const std::vector<Finding> last = filler_findings.get();
    check.findings.insert(check.findings.end(), last.begin(), last.end());
    return check;
  }

 private:
  void CheckNames(const std::vector<TrackEntry>& tracks) {
    std::vector<int> by_case;
    for (size_t i = 0; i < tracks.size(); ++i) {
      if (tracks[i].name_case_differs) by_case.push_back(int(i));
    }
    if (by_case.empty()) return;
    findings_.Add(
        Finding::CueSheetByCase(findings_.In(source_->name()), by_case));
  }

  // The numbered track files in CD, as make names them but for letter
  // case, and their paths. A CD that does not list has none to tell of.
  void ListTrackFiles() {
    const std::string& cd = album_.cd_folder();
    std::vector<FolderEntry> entries;
    try {
      entries = files_.ListFolder(cd);
    } catch (const FileError&) {
      return;
    }
    for (const FolderEntry& entry : entries) {
      const int k = TrackIndexOf(entry.name);
      if (k >= 0 && entry.type == FileType::kFile) {
        track_files_[k] = JoinPath(cd, entry.name);
      }
    }
  }

  // Track files the sheet does not name: left over from a make of more
  // pictures, hundreds of MB that no burn takes.
  void CheckUnnamed(const std::vector<TrackEntry>& tracks) {
    std::map<int, std::string> unnamed = track_files_;
    for (const TrackEntry& entry : tracks) {
      unnamed.erase(TrackIndexOf(FileName(entry.file)));
    }
    AddTrackFiles(Finding::TracksUnnamed, unnamed);
  }

  // `kind`: the constructor of the finding, TracksUnnamed or
  // TracksWithoutSheet.
  using TrackFilesFinding = Finding (*)(std::string file,
                                        std::vector<int> numbers,
                                        uint64_t total_bytes);
  void AddTrackFiles(TrackFilesFinding kind,
                     const std::map<int, std::string>& files) {
    if (files.empty()) return;
    std::vector<int> numbers;
    uint64_t total_bytes = 0;
    for (const auto& [k, path] : files) {
      numbers.push_back(k);
      // One that went since it was listed takes no room.
      total_bytes += files_.Probe(path).size;
    }
    findings_.Add(kind(findings_.In(album_.cd_folder()), numbers, total_bytes));
  }

  // The k of a track file named k.bin in any case of letters, or -1.
  static int TrackIndexOf(const std::string& name) {
    const std::optional<AlbumName> named = AlbumIndexOf(name);
    return named && named->file == AlbumFile::kTrack &&
                   named->form != NameForm::kLeadingZeros
               ? named->index
               : -1;
  }

  // The sheet as make would write it now, letter case aside: a sheet that
  // differs only so is the one a Windows make writes, reported by name.
  void CheckCueText(const std::string& cue, int picture_tracks) {
    std::string expected;
    for (int k = 0; k <= picture_count_; ++k) expected += CueEntry(k);
    std::string text(expected.size() + 1, '\0');
    try {
      InputFile file(files_, cue);
      text.resize(
          file.ReadAt(0, reinterpret_cast<uint8_t*>(text.data()), text.size()));
      file.Close();
    } catch (const FileError& error) {
      findings_.Add(
          Finding::CueSheetUnusable(findings_.In(cue), error.reason()));
      return;
    }
    if (SameIgnoringCase(text, expected)) return;
    findings_.Add(Finding::StaleCueSheet(findings_.In(cue), picture_tracks,
                                         picture_count_));
  }

  void CheckTrack(size_t i) {
    if (!Available(*source_, i, findings_)) return;
    TrackBytes track;
    try {
      track = source_->Read(i);
    } catch (const FileError& error) {
      findings_.Add(Finding::TrackFileUnusable(findings_.TrackFile(*source_, i),
                                               int(i), error.reason()));
      return;
    }
    // A track that is what make would write is well formed: only one that
    // differs needs decoding, to tell damage from a stale image.
    const bool comparable = LayOutExpected(int(i));
    if (comparable && IsExpected(track)) return;
    const DecodedTrack decoded = DecodeTrack(track, TrackOrigin::kTrackFile);
    if (decoded.content != TrackContent::kFrames) {
      findings_.Add(Finding::TrackNoFrames(findings_.TrackFile(*source_, i),
                                           int(i), track.length));
      return;
    }
    for (const TrackFinding& finding : decoded.findings) {
      findings_.Add(Finding::TrackDamaged(findings_.TrackFile(*source_, i),
                                          int(i), finding));
    }
    if (comparable && decoded.findings.empty() && !stale_found_) {
      findings_.Add(
          Finding::StaleTrack(findings_.TrackFile(*source_, i), int(i)));
      stale_found_ = true;
    }
  }

  // Lays out the frames make would write now for track k, with the album's
  // own loaders; false where Files has no such picture or it does not
  // load, which the Files check reports.
  bool LayOutExpected(int k) {
    if (k >= picture_count_) return false;
    try {
      LayOutTrack(files_, album_, k, *expected_);
    } catch (const FileError&) {
      return false;
    }
    return true;
  }

  bool IsExpected(const TrackBytes& track) const {
    // A source holds a track file whole, unless it was cut short.
    return track.bytes.size() - track.start >= track.length &&
           IsTrackFileOf(expected_->layout, track.bytes.data() + track.start,
                         track.length);
  }

  FileSystem& files_;
  const TrackReader& reader_;
  const Album& album_;
  const int picture_count_;
  Findings findings_;
  std::unique_ptr<TrackSource> source_;
  // What make would write for one track, one track at a time.
  std::unique_ptr<TrackWorkspace> expected_ =
      std::make_unique<TrackWorkspace>();
  bool stale_found_ = false;
  std::map<int, std::string> track_files_;
};

}  // namespace

ImageCheck CheckImage(const Env& env, const Album& album, int picture_count) {
  return ImageChecker(env, album, picture_count).Check();
}

}  // namespace rovivar
