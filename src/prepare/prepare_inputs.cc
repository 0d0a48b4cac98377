#include "prepare/prepare_inputs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "platform/file.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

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

std::string Ending(const fs::path& path) {
  std::string ending = path.extension().u8string();
  for (char& c : ending) c = char(std::tolower((unsigned char)c));
  return ending;
}

bool IsPicture(const fs::path& path) {
  return kPictureEndings.count(Ending(path));
}
bool IsSound(const fs::path& path) { return kSoundEndings.count(Ending(path)); }

[[noreturn]] void Fail(const fs::path& path, const std::error_code& error) {
  throw FileError(path.u8string(), error.message());
}

// What a folder's entry is, its link followed.
enum class Kind { kFile, kFolder, kOther, kBrokenLink };

struct Entry {
  fs::path path;
  Kind kind;
  bool link;
};

// A folder's entries but the hidden ones, in the natural order of names.
std::vector<Entry> ListFolder(const fs::path& folder) {
  std::vector<Entry> entries;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const fs::path& path = it->path();
    if (path.filename().u8string()[0] == '.') continue;
    std::error_code unread;
    const bool link = it->is_symlink(unread);
    if (unread) Fail(path, unread);
    const fs::file_status status = fs::status(path, unread);
    Kind kind = fs::is_directory(status)      ? Kind::kFolder
                : fs::is_regular_file(status) ? Kind::kFile
                                              : Kind::kOther;
    if (link && (unread || !fs::exists(status))) {
      kind = Kind::kBrokenLink;  // not there, or a link to itself
    } else if (unread) {
      Fail(path, unread);
    }
    entries.push_back({path, kind, link});
  }
  if (error) Fail(folder, error);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return NaturalLess(a.path.filename().u8string(),
                       b.path.filename().u8string());
  });
  return entries;
}

// The one sound of `picture`'s stem among `entries`, if any.
std::optional<std::string> SoundOf(const fs::path& picture,
                                   const std::vector<const Entry*>& sounds) {
  std::optional<std::string> sound;
  for (const Entry* entry : sounds) {
    if (entry->path.stem() != picture.stem()) continue;
    if (sound) {
      throw FileError(picture.u8string(),
                      "has two sounds beside it, " +
                          fs::path(*sound).filename().u8string() + " and " +
                          entry->path.filename().u8string());
    }
    sound = entry->path.u8string();
  }
  return sound;
}

// Whether `path`, made canonical, lies in the canonical folder `root`.
bool Inside(const fs::path& root, const fs::path& path) {
  auto [r, p] =
      std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return r == root.end();
}

class Gatherer {
 public:
  explicit Gatherer(GatheredInputs& out) : out_(out) {}

  // Reads `folder`, a folder given, and every folder below it.
  void WalkGiven(const fs::path& folder) {
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error) Fail(folder, error);
    std::set<fs::path> read = {root};
    const size_t before = out_.pictures.size();
    Walk(root, folder, read);
    if (out_.pictures.size() == before) {
      throw FileError(folder.u8string(), "holds no pictures");
    }
  }

  // A picture named on its own, with the sound beside it.
  void AddNamed(const fs::path& picture) {
    const fs::path folder =
        picture.has_parent_path() ? picture.parent_path() : fs::path(".");
    auto found = sounds_beside_.find(folder);
    if (found == sounds_beside_.end()) {
      found = sounds_beside_.emplace(folder, ListFolder(folder)).first;
    }
    std::vector<const Entry*> sounds;
    for (const Entry& entry : found->second) {
      if (entry.kind == Kind::kFile && IsSound(entry.path)) {
        sounds.push_back(&entry);
      }
    }
    out_.pictures.push_back({picture.u8string(), SoundOf(picture, sounds)});
  }

 private:
  void Skip(const fs::path& path, SkipReason reason) {
    out_.skipped.push_back({path.u8string(), reason});
  }

  void Walk(const fs::path& root, const fs::path& folder,
            std::set<fs::path>& read) {
    const std::vector<Entry> entries = ListFolder(folder);
    // Links out of the folder given are not followed, not even to a sound.
    std::vector<std::optional<SkipReason>> out_of_bounds(entries.size());
    std::vector<const Entry*> sounds;
    std::set<fs::path> picture_stems;
    for (size_t e = 0; e < entries.size(); ++e) {
      const Entry& entry = entries[e];
      if (entry.kind == Kind::kBrokenLink) {
        out_of_bounds[e] = SkipReason::kLinkToNothing;
        continue;
      }
      if (entry.link) {
        std::error_code error;
        const fs::path target = fs::canonical(entry.path, error);
        if (error) Fail(entry.path, error);
        if (!Inside(root, target)) {
          out_of_bounds[e] = SkipReason::kLinkOutside;
          continue;
        }
      }
      if (entry.kind != Kind::kFile) continue;
      if (IsPicture(entry.path)) picture_stems.insert(entry.path.stem());
      if (IsSound(entry.path)) sounds.push_back(&entry);
    }
    for (size_t e = 0; e < entries.size(); ++e) {
      const Entry& entry = entries[e];
      if (out_of_bounds[e]) {
        Skip(entry.path, *out_of_bounds[e]);
        continue;
      }
      if (entry.kind == Kind::kFolder) {
        std::error_code error;
        const fs::path target = fs::canonical(entry.path, error);
        if (error) Fail(entry.path, error);
        if (!read.insert(target).second) {
          Skip(entry.path, SkipReason::kReadAlready);
        } else {
          Walk(root, entry.path, read);
        }
      } else if (entry.kind != Kind::kFile) {
        Skip(entry.path, SkipReason::kNotPictureOrSound);
      } else if (IsPicture(entry.path)) {
        out_.pictures.push_back(
            {entry.path.u8string(), SoundOf(entry.path, sounds)});
      } else if (!IsSound(entry.path)) {
        Skip(entry.path, SkipReason::kNotPictureOrSound);
      } else if (!picture_stems.count(entry.path.stem())) {
        Skip(entry.path, SkipReason::kSoundWithoutPicture);
      }
    }
  }

  GatheredInputs& out_;
  std::map<fs::path, std::vector<Entry>> sounds_beside_;
};

}  // namespace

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
      const int order = a.compare(i, a_end - i, b, j, b_end - j);
      if (order != 0) return order < 0;
      i = a_end;
      j = b_end;
      continue;
    }
    const int ca = std::tolower((unsigned char)a[i]);
    const int cb = std::tolower((unsigned char)b[j]);
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return j < b.size();
  return a < b;  // names alike but for case or zeros keep one order
}

GatheredInputs GatherInputs(const std::vector<std::string>& inputs) {
  GatheredInputs gathered;
  Gatherer gatherer(gathered);
  std::vector<fs::path> sounds_named;
  for (const std::string& input : inputs) {
    const fs::path path = fs::u8path(input);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) Fail(path, error);
    if (fs::is_directory(status)) {
      gatherer.WalkGiven(path);
    } else if (IsSound(path)) {
      sounds_named.push_back(path);
    } else {
      gatherer.AddNamed(path);
    }
  }
  for (const fs::path& sound : sounds_named) {
    const bool taken = std::any_of(
        gathered.pictures.begin(), gathered.pictures.end(),
        [&](const PrepareInput& input) {
          std::error_code unrelated;
          return input.sound &&
                 fs::equivalent(fs::u8path(*input.sound), sound, unrelated);
        });
    if (!taken) {
      throw FileError(sound.u8string(),
                      "is a sound without a picture of the same name");
    }
  }
  return gathered;
}

}  // namespace rovivar
