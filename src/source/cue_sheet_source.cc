// The tracks of a cue sheet, read from the files its FILE lines name.
#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "source/cue_sheet_parser.h"
#include "source/span_source.h"
#include "source/track_source.h"
#include "util/letter_case.h"

namespace rovivar {
namespace {

// A cue sheet of 99 tracks takes a few kB. A far larger file is something
// else, most likely the image's BIN given in its place, and is not read.
constexpr size_t kMaxCueSheetBytes = 1 << 20;

std::string ReadCueText(FileSystem& files, const std::string& path) {
  InputFile file(files, path);
  std::string text(kMaxCueSheetBytes + 1, '\0');
  const size_t size =
      file.ReadAt(0, reinterpret_cast<uint8_t*>(&text[0]), text.size());
  file.Close();
  if (size > kMaxCueSheetBytes) {
    throw FileError(path, "not a cue sheet (larger than 1 MiB)");
  }
  text.resize(size);
  return text;
}

std::string EndsBefore(uint64_t file_size, const std::string& what,
                       uint64_t offset) {
  return "ends at byte " + std::to_string(file_size) + ", before " + what +
         " at byte " + std::to_string(offset);
}

// The file a FILE line names, as found.
struct FoundFile {
  std::string path;
  bool case_differs = false;
  TrackFault fault = TrackFault::kNone;
  std::string reason;
  uint64_t size = 0;
};

// The entry beside `path` whose name differs from its name in letter case
// alone, the first by name when there are several; empty when none does.
std::string MatchButForCase(FileSystem& files, const std::string& path) {
  const std::string parent = ParentFolder(path);
  const std::string name = FileName(path);
  std::vector<FolderEntry> entries;
  try {
    entries = files.ListFolder(parent.empty() ? "." : parent);
  } catch (const FileError&) {
    return "";  // a folder that does not list has no match
  }
  std::string match;
  for (const FolderEntry& entry : entries) {
    if (SameIgnoringCase(entry.name, name) &&
        (match.empty() || entry.name < match)) {
      match = entry.name;
    }
  }
  return match.empty() ? match : JoinPath(parent, match);
}

FoundFile FindFile(FileSystem& files, const std::string& folder,
                   const std::string& name) {
  FoundFile found;
  found.path = JoinPath(folder, name);
  FileStatus status = files.Probe(found.path);
  if (status.type == FileType::kMissing) {
    const std::string match = MatchButForCase(files, found.path);
    if (match.empty()) {
      found.fault = TrackFault::kFileMissing;
      found.reason = status.reason;
      return found;
    }
    found.path = match;
    found.case_differs = true;
    status = files.Probe(found.path);
  }
  // A sheet may name any path: only a regular file is opened, since
  // opening a device can set it going.
  if (!status.Opens()) {
    found.fault = TrackFault::kFileUnreadable;
    found.reason = status.reason;
    return found;
  }
  found.size = status.size;
  return found;
}

class CueSheetSource : public SpanSource {
 public:
  CueSheetSource(FileSystem& files, std::string name,
                 std::vector<TrackEntry> tracks,
                 std::vector<uint64_t> file_sizes)
      : SpanSource(std::move(name), std::move(tracks)),
        files_(files),
        file_sizes_(std::move(file_sizes)) {}

 protected:
  uint64_t RunSize(size_t i) const override { return file_sizes_[i]; }

  void ReadRun(size_t i, uint64_t offset, uint8_t* bytes,
               size_t size) override {
    const std::string& path = tracks()[i].file;
    if (!file_ || open_path_ != path) {
      file_.reset();
      file_ = std::make_unique<InputFile>(files_, path);
      open_path_ = path;
    }
    const size_t read = file_->ReadAt(offset, bytes, size);
    if (read < size) {  // cut short since the sheet was opened
      throw FileError(path, EndsBefore(offset + read, "the track's bytes end",
                                       offset + size));
    }
  }

 private:
  FileSystem& files_;
  std::vector<uint64_t> file_sizes_;  // of each track's file
  std::unique_ptr<InputFile> file_;   // the last one read
  std::string open_path_;
};

}  // namespace

std::unique_ptr<TrackSource> NewCueSheetSource(FileSystem& files,
                                               const std::string& cue_path) {
  const std::vector<CueTrack> cue_tracks =
      ParseCueSheet(cue_path, ReadCueText(files, cue_path));
  const std::string folder = ParentFolder(cue_path);
  std::map<std::string, FoundFile>
      found_files;  // tracks of one image share one
  std::vector<TrackEntry> tracks;
  std::vector<uint64_t> file_sizes;
  for (const CueTrack& cue_track : cue_tracks) {
    auto file = found_files.find(cue_track.file);
    if (file == found_files.end()) {
      file =
          found_files
              .emplace(cue_track.file, FindFile(files, folder, cue_track.file))
              .first;
    }
    const FoundFile& found = file->second;
    TrackEntry track;
    track.number = static_cast<int>(tracks.size()) + 1;
    track.file = found.path;
    track.name_case_differs = found.case_differs;
    track.offset = static_cast<uint64_t>(cue_track.start) * kSectorBytes;
    track.fault = found.fault;
    track.reason = found.reason;
    const std::string number = "track " + std::to_string(track.number);
    if (!cue_track.audio) {
      track.fault = TrackFault::kDataTrack;
      track.reason = number + " is a data track, not audio";
    } else if (found.fault == TrackFault::kNone) {
      const uint64_t end =
          cue_track.length < 0
              ? std::max(found.size, track.offset)
              : track.offset +
                    static_cast<uint64_t>(cue_track.length) * kSectorBytes;
      track.length = end - track.offset;
      if (end > found.size) {
        track.fault = TrackFault::kFileShort;
        track.reason =
            track.offset > found.size
                ? EndsBefore(found.size, number + " starts", track.offset)
                : EndsBefore(found.size, number + " ends", end);
      }
    }
    tracks.push_back(std::move(track));
    file_sizes.push_back(found.size);
  }
  return std::make_unique<CueSheetSource>(files, cue_path, std::move(tracks),
                                          std::move(file_sizes));
}

}  // namespace rovivar
