#include "check/files_check.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <tuple>

#include "album/album.h"
#include "album/album_run.h"
#include "album/picture_loader.h"
#include "check/finding_path.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "sound/sound_probe.h"

namespace rovivar {
namespace {

// The names in Files that make reads, spelled as it spells them, by
// number: regular files only, as the run takes them.
struct Listing {
  std::set<int> pictures;
  std::set<int> clips;
};

constexpr int kNoEnd = std::numeric_limits<int>::max();

// The numbers in `set` between `above` and `below`, both left out.
std::vector<int> Numbers(const std::set<int>& set, int above, int below) {
  return std::vector<int>(set.upper_bound(above), set.lower_bound(below));
}

class FilesChecker {
 public:
  FilesChecker(const Env& env, const Album& album, PictureLoading loading)
      : files_(env.files),
        sounds_(env.sounds),
        album_(album),
        loading_(loading) {}

  FilesCheck Check() {
    ListFiles();
    CheckCdFolder();
    const int count = CountPictures(files_, album_);
    check_.picture_count = count;
    for (int k = 0; k < count; ++k) {
      if (loading_ == PictureLoading::kTryEach) CheckPicture(k);
      CheckClip(k);
    }
    if (count < kMaxPictures) CheckEnd(count);
    if (count == 0) CheckAnyPicture();
    const std::vector<int> past_last =
        Numbers(listing_.pictures, kMaxPictures - 1, kNoEnd);
    if (!past_last.empty()) {
      Add(Finding::PicturesPastLast(In(album_.files_folder()), past_last));
    }
    const std::vector<int> lone_clips =
        Numbers(listing_.clips, count - 1, kNoEnd);
    if (!lone_clips.empty()) {
      Add(Finding::ClipsLeftOut(In(album_.files_folder()), lone_clips));
    }
    // In the order of the numbers, not of the folder's listing.
    std::sort(name_findings_.begin(), name_findings_.end(),
              [](const Finding& a, const Finding& b) {
                return std::make_tuple(a.index(), a.file()) <
                       std::make_tuple(b.index(), b.file());
              });
    check_.findings.insert(check_.findings.end(), name_findings_.begin(),
                           name_findings_.end());
    return check_;
  }

 private:
  void Add(Finding finding) { check_.findings.push_back(std::move(finding)); }

  // A path as findings name it, below the album's folder.
  std::string In(const std::string& path) const {
    return InAlbum(album_, path);
  }

  void CheckCdFolder() {
    const std::string& cd = album_.cd_folder();
    const FileStatus status = files_.Probe(cd);
    if (status.type == FileType::kFolder) return;
    const bool told =
        status.type == FileType::kMissing || status.type == FileType::kUnknown;
    Add(Finding::NoCdFolder(In(cd), told ? status.reason : NotAFolderReason()));
  }

  void ListFiles() {
    const std::string files = album_.files_folder();
    try {
      for (const FolderEntry& entry : files_.ListFolder(files)) {
        if (entry.type == FileType::kFile) ListName(entry.name);
      }
      listed_ = true;
    } catch (const FileError& error) {
      Add(files_.Probe(files).type == FileType::kFolder
              ? Finding::FilesFolderUnlisted(In(files), error.reason())
              : Finding::NoFilesFolder(In(files), error.reason()));
    }
  }

  void ListName(const std::string& name) {
    const std::optional<AlbumName> named = AlbumIndexOf(name);
    if (!named || named->file == AlbumFile::kTrack) return;
    const int k = named->index;
    const bool picture = named->file == AlbumFile::kPicture;
    if (named->form == NameForm::kExact) {
      (picture ? listing_.pictures : listing_.clips).insert(k);
      return;
    }
    // "007.bmp" and "7.BMP" are no names make reads here, but plainly
    // meant as picture 7.
    const std::string file = In(JoinPath(album_.files_folder(), name));
    const std::string expected = AlbumFileName(named->file, k);
    name_findings_.push_back(named->form == NameForm::kOtherCase
                                 ? Finding::NameCase(file, k, expected)
                                 : Finding::NameZeros(file, k, expected));
  }

  void CheckPicture(int k) {
    PictureBytes picture;
    try {
      LoadPicture(files_, album_, k, picture);
    } catch (const FileError& error) {
      Add(Finding::PictureRefused(In(album_.PicturePath(k)), k,
                                  error.reason()));
    }
  }

  void CheckClip(int k) {
    const std::string path = album_.ClipPath(k);
    std::string why_not;
    if (IsClipFile(k, path)) {
      try {
        CheckSound(k, path);
      } catch (const FileError& error) {
        // A sound module that does not load is no fault of the clip's.
        if (error.kind() == FileError::Kind::kNotSupported) throw;
        why_not = error.reason();
      }
    } else {
      const FileStatus status = files_.Probe(path);
      if (!status.NameTaken()) return;
      why_not = status.reason;
    }
    if (why_not.empty()) return;
    Add(Finding::ClipUnreadable(In(path), k, why_not));
  }

  // Whether clip k is a file to probe, whose probe then tells whether it
  // opens: one the listing holds, so that no clip is opened twice; where
  // Files did not list, one that opens.
  bool IsClipFile(int k, const std::string& path) const {
    return listed_ ? listing_.clips.count(k) > 0 : FileExists(files_, path);
  }

  // Throws FileError for a clip that does not read.
  void CheckSound(int k, const std::string& path) {
    const SoundFormat sound = ProbeSound(files_, path, sounds_);
    if (!PlaysAsMeant(sound)) {
      Add(Finding::ClipNotPlayable(In(path), k, sound));
      return;
    }
    // A clip of 4 seconds loses only as much of its end as its header
    // takes, a few samples: that is no surprise.
    if (sound.frames <= int64_t(kTrackSamples)) return;
    Add(Finding::ClipCut(In(path), k, sound, InputFile(files_, path).Size()));
  }

  // The picture the scan stopped at: missing, which ends the album there,
  // or there but not opened, which the run takes for missing.
  void CheckEnd(int count) {
    const std::string path = album_.PicturePath(count);
    const std::vector<int> left_out =
        Numbers(listing_.pictures, count, kMaxPictures);
    const FileStatus status = files_.Probe(path);
    if (status.NameTaken()) {
      if (status.reason.empty()) return;  // it appeared after the scan
      Add(Finding::PictureUnreadable(In(path), count, status.reason, left_out));
    } else if (!left_out.empty()) {  // else the album's natural end
      Add(Finding::PictureMissing(In(path), count, left_out));
    }
  }

  // An album without 0.bmp whose end CheckEnd did not find, nor a missing
  // Files folder: a disc of the filler alone.
  void CheckAnyPicture() {
    for (const Finding& finding : check_.findings) {
      if (finding.kind() == FindingKind::kNoFilesFolder ||
          finding.index() == 0) {
        return;
      }
    }
    Add(Finding::NoPictures(In(album_.PicturePath(0))));
  }

  FileSystem& files_;
  const SoundDecoder& sounds_;
  const Album& album_;
  const PictureLoading loading_;
  FilesCheck check_;
  Listing listing_;
  bool listed_ = false;
  std::vector<Finding> name_findings_;
};

}  // namespace

FilesCheck CheckFiles(const Env& env, const Album& album,
                      PictureLoading loading) {
  return FilesChecker(env, album, loading).Check();
}

}  // namespace rovivar
