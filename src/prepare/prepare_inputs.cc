#include "prepare/prepare_inputs.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "sound/sound_decoder.h"
#include "util/letter_case.h"

namespace rovivar {
namespace {

// Endings of the pictures a folder gives; a file named on its own is
// tried whatever its ending.
const std::set<std::string> kPictureEndings = {
    ".jpg",  ".jpeg", ".jpe",  ".png",  ".webp", ".gif", ".tif",
    ".tiff", ".heic", ".heif", ".avif", ".svg",  ".svgz"};
// Endings of the sounds that go with the picture of their stem: recordings,
// and the videos whose sound track is taken.
const std::set<std::string> kSoundEndings = {
    ".mp3", ".flac", ".ogg", ".oga", ".opus", ".wav", ".aiff", ".aif", ".m4a",
    ".aac", ".amr",  ".3gp", ".wma", ".mp4",  ".mov", ".mkv",  ".avi", ".webm"};

// Of the pictures of one stem in one folder, the one taken: the format a
// camera writes before those a shot is exported or converted to (a phone
// keeps its HEIC and hands out a JPEG of it), then the lossless before the
// ones made small for the web. Other endings come after them.
const std::vector<std::string> kPreferredEndings = {
    ".heic", ".heif", ".jpg",  ".jpeg", ".jpe", ".tif", ".tiff",
    ".png",  ".avif", ".webp", ".gif",  ".svg", ".svgz"};
// The sounds that are videos, of which a phone's Live Photo may have its
// sound off.
const std::set<std::string> kVideoEndings = {".mp4", ".mov",  ".mkv",
                                             ".avi", ".webm", ".3gp"};

// Lowercased to match the sets above, so "A.JPG" counts as ".jpg".
std::string Ending(const std::string& path) {
  return Lowercase(FileEnding(path));
}

bool IsPicture(const std::string& path) {
  return kPictureEndings.count(Ending(path));
}
bool IsSound(const std::string& path) {
  return kSoundEndings.count(Ending(path));
}

size_t Preference(const std::string& path) {
  return size_t(std::find(kPreferredEndings.begin(), kPreferredEndings.end(),
                          Ending(path)) -
                kPreferredEndings.begin());
}

// Takes one picture of each folder and stem, the preferred in the place of
// the first met; the others are skipped as duplicates. A file named twice
// stays twice, as the user asked.
void TakeOnePerStem(GatheredInputs& gathered) {
  std::map<std::pair<std::string, std::string>, size_t> taken;
  std::vector<PrepareInput> kept;
  for (PrepareInput& input : gathered.pictures) {
    const auto [at, first] = taken.emplace(
        std::make_pair(ParentFolder(input.picture), FileStem(input.picture)),
        kept.size());
    if (first || kept[at->second].picture == input.picture) {
      kept.push_back(std::move(input));
      continue;
    }
    PrepareInput& other = kept[at->second];
    if (Preference(input.picture) < Preference(other.picture)) {
      std::swap(other, input);
    }
    gathered.skipped.push_back(
        {input.picture, SkipReason::kDuplicate, other.picture});
  }
  gathered.pictures = std::move(kept);
}

// Takes each video without a sound track away from its pictures, as
// `sounds` probes it, and skips it once; returns them.
std::vector<std::string> DropSoundlessVideos(GatheredInputs& gathered,
                                             const SoundDecoder& sounds) {
  std::map<std::string, bool> soundless;
  std::vector<std::string> dropped;
  for (PrepareInput& input : gathered.pictures) {
    if (!input.sound || !kVideoEndings.count(Ending(*input.sound))) continue;
    const std::string video = *input.sound;
    auto probed = soundless.find(video);
    if (probed == soundless.end()) {
      probed =
          soundless.emplace(video, sounds.Probe(video).no_sound_track).first;
      if (probed->second) {
        gathered.skipped.push_back({video, SkipReason::kNoSoundTrack, ""});
        dropped.push_back(video);
      }
    }
    if (probed->second) input.sound.reset();
  }
  return dropped;
}

// What a folder's entry is, its link followed.
enum class Kind { kFile, kFolder, kOther, kBrokenLink };

// `kind` describes what a link leads to, so `link` is kept beside it: Walk checks where links
// lead, but not plain entries.
struct Entry {
  std::string path;
  Kind kind;
  bool link;
};

// A folder's entries but the hidden ones, in the natural order of names.
std::vector<Entry> ListFolder(FileSystem& files, const std::string& folder) {
  std::vector<Entry> entries;
  for (const FolderEntry& listed : files.ListFolder(folder)) {
    if (listed.name[0] == '.') continue;
    const std::string path = JoinPath(folder, listed.name);
    Kind kind = listed.type == FileType::kFolder ? Kind::kFolder
                : listed.type == FileType::kFile ? Kind::kFile
                                                 : Kind::kOther;
    if (listed.link && (listed.type == FileType::kMissing ||
                        listed.type == FileType::kUnknown)) {
      kind = Kind::kBrokenLink;  // not there, or a link to itself
    } else if (listed.type == FileType::kUnknown) {
      throw FileError(path, files.Probe(path).reason,
                      FileError::Kind::kNotRead);
    }
    entries.push_back({path, kind, listed.link});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return NaturalLess(FileName(a.path), FileName(b.path));
  });
  return entries;
}

// The one sound of `picture`'s stem among `entries`, if any.
std::optional<std::string> SoundOf(const std::string& picture,
                                   const std::vector<const Entry*>& sounds) {
  std::optional<std::string> sound;
  for (const Entry* entry : sounds) {
    // Stems must match exactly, case included: "a.mp3" does not go with "A.jpg".
    if (FileStem(entry->path) != FileStem(picture)) continue;
    // With "1.mp3" and "1.wav" beside "1.jpg" neither is preferred; the run ends.
    if (sound) {
      throw FileError(picture, "has two sounds beside it, " + FileName(*sound) +
                                   " and " + FileName(entry->path));
    }
    sound = entry->path;
  }
  return sound;
}

class Gatherer {
 public:
  Gatherer(FileSystem& files, GatheredInputs& out) : files_(files), out_(out) {}

  // Reads `folder`, a folder given, and every folder below it.
  void WalkGiven(const std::string& folder) {
    const std::string root = files_.Canonical(folder);
    std::set<std::string> read = {root};
    const size_t before = out_.pictures.size();
    Walk(root, folder, read);
    if (out_.pictures.size() == before) {
      throw FileError(folder, "holds no pictures");
    }
  }

  // A picture named on its own, with the sound beside it.
  void AddNamed(const std::string& picture) {
    const std::string parent = ParentFolder(picture);
    const std::string folder = parent.empty() ? "." : parent;
    auto found = sounds_beside_.find(folder);
    if (found == sounds_beside_.end()) {
      found = sounds_beside_.emplace(folder, ListFolder(files_, folder)).first;
    }
    std::vector<const Entry*> sounds;
    for (const Entry& entry : found->second) {
      if (entry.kind == Kind::kFile && IsSound(entry.path)) {
        sounds.push_back(&entry);
      }
    }
    out_.pictures.push_back({picture, SoundOf(picture, sounds)});
  }

 private:
  void Skip(const std::string& path, SkipReason reason) {
    out_.skipped.push_back({path, reason, ""});
  }

  void Walk(const std::string& root, const std::string& folder,
            std::set<std::string>& read) {
    const std::vector<Entry> entries = ListFolder(files_, folder);
    // Links out of the folder given are not followed, not even to a sound.
    std::vector<std::optional<SkipReason>> out_of_bounds(entries.size());
    std::vector<const Entry*> sounds;
    std::set<std::string> picture_stems;
    for (size_t e = 0; e < entries.size(); ++e) {
      const Entry& entry = entries[e];
      if (entry.kind == Kind::kBrokenLink) {
        out_of_bounds[e] = SkipReason::kLinkToNothing;
        continue;
      }
      if (entry.link && !IsWithin(root, files_.Canonical(entry.path))) {
        out_of_bounds[e] = SkipReason::kLinkOutside;
        continue;
      }
      if (entry.kind != Kind::kFile) continue;
      if (IsPicture(entry.path)) picture_stems.insert(FileStem(entry.path));
      if (IsSound(entry.path)) sounds.push_back(&entry);
    }
    for (size_t e = 0; e < entries.size(); ++e) {
      const Entry& entry = entries[e];
      if (out_of_bounds[e]) {
        Skip(entry.path, *out_of_bounds[e]);
        continue;
      }
      if (entry.kind == Kind::kFolder) {
        if (!read.insert(files_.Canonical(entry.path)).second) {
          Skip(entry.path, SkipReason::kReadAlready);
        } else {
          Walk(root, entry.path, read);
        }
      } else if (entry.kind != Kind::kFile) {
        Skip(entry.path, SkipReason::kNotPictureOrSound);
      } else if (IsPicture(entry.path)) {
        out_.pictures.push_back({entry.path, SoundOf(entry.path, sounds)});
      } else if (!IsSound(entry.path)) {
        Skip(entry.path, SkipReason::kNotPictureOrSound);
      } else if (!picture_stems.count(FileStem(entry.path))) {
        Skip(entry.path, SkipReason::kSoundWithoutPicture);
      }
    }
  }

  FileSystem& files_;
  GatheredInputs& out_;
  std::map<std::string, std::vector<Entry>> sounds_beside_;
};

}  // namespace

bool IsSoundName(const std::string& path) { return IsSound(path); }

// Orders names with runs of digits taken as numbers and letters without regard to case: "img2"
// comes before "img10", since 2 has fewer digits. The digits are compared as text, so a number of
// any length cannot overflow.
bool NaturalLess(const std::string& a, const std::string& b) {
  auto digit = [](char c) { return std::isdigit((unsigned char)c) != 0; };
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      // Compare the numbers: leading zeros aside, more digits is larger.
      while (i < a.size() && a[i] == '0') ++i;
      while (j < b.size() && b[j] == '0') ++j;
      size_t a_end = i, b_end = j;
      while (a_end < a.size() && digit(a[a_end])) ++a_end;
      while (b_end < b.size() && digit(b[b_end])) ++b_end;
      if (a_end - i != b_end - j) return a_end - i < b_end - j;
      // Both runs have the same length here, so their order as text is their order as numbers.
      const int order = a.compare(i, a_end - i, b, j, b_end - j);
      if (order != 0) return order < 0;
      i = a_end;
      j = b_end;
      continue;
    }
    // The cast matters for bytes of UTF-8 above 127: where char is signed they are negative, which
    // tolower does not accept.
    const int ca = std::tolower((unsigned char)a[i]);
    const int cb = std::tolower((unsigned char)b[j]);
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  // One name ran out first; the shorter goes ahead, "a" before "a1".
  if (i < a.size() || j < b.size()) return j < b.size();
  return a < b;  // names alike but for case or zeros keep one order
}

GatheredInputs GatherInputs(FileSystem& files, const SoundDecoder& sounds,
                            const std::vector<std::string>& inputs,
                            bool keep_duplicates) {
  GatheredInputs gathered;
  Gatherer gatherer(files, gathered);
  std::vector<std::string> sounds_named;
  for (const std::string& path : inputs) {
    const FileStatus status = files.Probe(path);
    if (status.type == FileType::kMissing) {
      throw FileError(path, status.reason, FileError::Kind::kNotThere);
    }
    if (status.type == FileType::kUnknown) {
      throw FileError(path, status.reason, FileError::Kind::kNotRead);
    }
    if (status.type == FileType::kFolder) {
      gatherer.WalkGiven(path);
    } else if (IsSound(path)) {
      sounds_named.push_back(path);
    } else {
      gatherer.AddNamed(path);
    }
  }
  if (!keep_duplicates) TakeOnePerStem(gathered);
  const std::vector<std::string> soundless =
      DropSoundlessVideos(gathered, sounds);
  for (const std::string& sound : sounds_named) {
    const bool taken =
        std::any_of(gathered.pictures.begin(), gathered.pictures.end(),
                    [&](const PrepareInput& input) {
                      return input.sound && files.SameFile(*input.sound, sound);
                    }) ||
        std::any_of(soundless.begin(), soundless.end(),
                    [&](const std::string& video) {
                      return files.SameFile(video, sound);
                    });
    if (!taken) {
      throw FileError(sound, "is a sound without a picture of the same name");
    }
  }
  return gathered;
}

}  // namespace rovivar
