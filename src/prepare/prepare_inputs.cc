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
const std::set<std::string> kSoundEndings = {".mp3",  ".flac", ".ogg",  ".oga",
                                             ".opus", ".wav",  ".aiff", ".aif"};

std::string Ending(const fs::path& path) {
  std::string ending = path.extension().u8string();
  for (char& c : ending) c = char(std::tolower((unsigned char)c));
  return ending;
}

bool IsSound(const fs::path& path) { return kSoundEndings.count(Ending(path)); }

[[noreturn]] void Fail(const fs::path& path, const std::error_code& error) {
  throw FileError(path.u8string(), error.message());
}

// The entries of a folder, each listed once however many pictures ask.
class Folders {
 public:
  const std::vector<fs::path>& Entries(const fs::path& folder) {
    auto found = entries_.find(folder);
    if (found != entries_.end()) return found->second;
    std::vector<fs::path>& entries = entries_[folder];
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      if (it->path().filename().u8string()[0] == '.') continue;  // hidden
      if (it->is_regular_file(error)) entries.push_back(it->path());
    }
    if (error) Fail(folder, error);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
      return NaturalLess(a.filename().u8string(), b.filename().u8string());
    });
    return entries;
  }

 private:
  std::map<fs::path, std::vector<fs::path>> entries_;
};

std::optional<std::string> SoundBeside(const fs::path& picture,
                                       Folders& folders) {
  std::optional<std::string> sound;
  const fs::path folder =
      picture.has_parent_path() ? picture.parent_path() : fs::path(".");
  for (const fs::path& entry : folders.Entries(folder)) {
    if (entry.stem() != picture.stem() || !IsSound(entry)) continue;
    if (sound) {
      throw FileError(picture.u8string(),
                      "has two sounds beside it, " +
                          fs::path(*sound).filename().u8string() + " and " +
                          entry.filename().u8string());
    }
    sound = entry.u8string();
  }
  return sound;
}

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

std::vector<PrepareInput> GatherInputs(const std::vector<std::string>& inputs) {
  Folders folders;
  std::vector<PrepareInput> gathered;
  std::vector<fs::path> sounds_named;
  for (const std::string& input : inputs) {
    const fs::path path = fs::u8path(input);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) Fail(path, error);
    if (fs::is_directory(status)) {
      size_t pictures = 0;
      for (const fs::path& entry : folders.Entries(path)) {
        if (!kPictureEndings.count(Ending(entry))) continue;
        gathered.push_back({entry.u8string(), SoundBeside(entry, folders)});
        ++pictures;
      }
      if (pictures == 0) throw FileError(input, "holds no pictures");
    } else if (IsSound(path)) {
      sounds_named.push_back(path);
    } else {
      gathered.push_back({input, SoundBeside(path, folders)});
    }
  }
  for (const fs::path& sound : sounds_named) {
    const bool taken = std::any_of(
        gathered.begin(), gathered.end(), [&](const PrepareInput& input) {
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
