// The reasons rovivar-cli gives for what failed, run on broken inputs of
// every command: each is a fragment that reads after "path: " and inside
// a finding's sentence, in lower case and without a full stop.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>

#include "album_fixture.h"
#include "example_photos.h"
#include "process.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// In lower case unless it starts with a name written otherwise (FFmpeg,
// WIC), and without a full stop.
bool InStyle(const std::string& reason) {
  // An empty reason fails here first, since back() may not be called on an empty string.
  if (reason.empty() || reason.back() == '.') return false;
  const std::string word = reason.substr(0, reason.find(' '));
  // std::isupper takes only values an unsigned char can hold, so a plain char that may be negative
  // is cast first.
  if (!std::isupper(static_cast<unsigned char>(word[0]))) return true;
  // A second capital marks a name: "FFmpeg" passes at its second letter, while "Cannot" finds none
  // and fails.
  for (size_t i = 1; i < word.size(); ++i) {
    if (std::isupper(static_cast<unsigned char>(word[i]))) return true;
  }
  return false;
}

// What the lines of `text` give as reasons: after a path below `root` in
// "rovivar-cli: path: reason", and after the file of a finding in
// "error: file: reason, so ...".
std::vector<std::string> Reasons(const std::string& text,
                                 const std::string& root) {
  // From "rovivar-cli: ROOT/notes.jpg: not a known picture format" the prefix goes first, the rest
  // starts with the root, and the text after the next ": " is kept.
  const std::string prefix = "rovivar-cli: ";
  std::vector<std::string> reasons;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::string rest =
        line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line;
    // A line counts only if it starts with the root or a severity; other output, such as a
    // summary, gives no reason.
    bool named = rest.rfind(root, 0) == 0;
    for (const std::string severity : {"error: ", "warning: "}) {
      if (rest.rfind(severity, 0) == 0) {
        rest = rest.substr(severity.size());
        named = true;
      }
    }
    // Looks for a colon with a space after it, so the colon of a drive letter in a path does not
    // end the path.
    const size_t colon = rest.find(": ");
    if (named && colon != std::string::npos) {
      reasons.push_back(rest.substr(colon + 2));
    }
  }
  return reasons;
}

TEST(FailureReasonsTest, EveryCommandGivesItsReasonsInOneStyle) {
  const std::string cli = ROVIVAR_CLI;
  const struct {
    const char* what;
    // Makes the broken input below the album's folder; returns the command.
    std::function<std::vector<std::string>(AlbumFolder&)> set_up;
    const char* reason;  // how the reason for the failure begins
  } cases[] = {
      {"make: a picture cut short",
       [&](AlbumFolder& a) -> std::vector<std::string> {
         std::vector<uint8_t> bitmap = EncodeBitmap(BitmapRecipe());
         // Half the file still holds the header and some of the pixels, so the bitmap is
         // recognized and fails only when the pixels run out.
         bitmap.resize(bitmap.size() / 2);
         WriteBytes(a.files() / "0.bmp", bitmap);
         return {cli, "make", a.folder()};
       },
       "ends before its last pixel"},
      {"make: a bitmap of another kind",
       [&](AlbumFolder& a) -> std::vector<std::string> {
         BitmapRecipe palette;
         palette.bits_per_pixel = 8;
         a.AddPicture(0, palette);
         return {cli, "make", a.folder()};
       },
       "not an uncompressed 24-bit 80 x 80 bitmap"},
      {"check: an empty cue sheet",
       [&](AlbumFolder& a) -> std::vector<std::string> {
         a.AddPictures(1);
         WriteBytes(a.cd() / "VEDA.cue", {});
         return {cli, "check", a.folder()};
       },
       "not a cue sheet (empty)"},
      {"extract: a picture for a cue sheet",
       [&](AlbumFolder& a) -> std::vector<std::string> {
         WriteBytes(a.cd() / "VEDA.cue", EncodeBitmap(BitmapRecipe()));
         return {cli, "extract", a.folder(), "-o", (a.path() / "out").string()};
       },
       "not a cue sheet"},
      {"preview: an empty cue sheet",
       [&](AlbumFolder& a) -> std::vector<std::string> {
         WriteBytes(a.cd() / "VEDA.cue", {});
         return {cli, "preview", a.folder(), "-o",
                 (a.path() / "sheet.png").string()};
       },
       "not a cue sheet (empty)"},
      {"prepare: text named as a photo",
       [&](AlbumFolder& a) -> std::vector<std::string> {
         // The name passes as a photo, so the refusal has to come from the content.
         WriteBytes(a.path() / "notes.jpg", {'h', 'i', '\n'});
         return {cli, "prepare", (a.path() / "notes.jpg").string(), "-o",
                 (a.path() / "new").string()};
       },
       "not a known picture format"},
      {"prepare: a folder without photos",
       [&](AlbumFolder& a) -> std::vector<std::string> {
         fs::create_directory(a.path() / "photos");
         return {cli, "prepare", (a.path() / "photos").string(), "-o",
                 (a.path() / "new").string()};
       },
       "holds no pictures"},
      {"prepare: a sound given without its photo",
       [&](AlbumFolder& a) -> std::vector<std::string> {
         // The stems differ, a and b, so the sound finds no picture to go with.
         WriteExampleSound(0, a.path() / "a.wav", 1);
         WriteExamplePhoto(0, a.path() / "b.jpg", 100, 100);
         return {cli,
                 "prepare",
                 (a.path() / "a.wav").string(),
                 (a.path() / "b.jpg").string(),
                 "-o",
                 (a.path() / "new").string()};
       },
       "is a sound without a picture of the same name"},
      {"prepare: an empty sound beside its photo",
       [&](AlbumFolder& a) -> std::vector<std::string> {
         fs::create_directory(a.path() / "photos");
         // Here the stems match, so the pair is accepted and the empty sound is what fails.
         WriteExamplePhoto(0, a.path() / "photos" / "a.jpg", 100, 100);
         WriteBytes(a.path() / "photos" / "a.wav", {});
         return {cli, "prepare", (a.path() / "photos").string(), "-o",
                 (a.path() / "new").string()};
       },
       "the file is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AlbumFolder album;
    // Each case gets a folder of its own, and set_up has to write the broken input there before
    // the process starts.
    const ProcessResult r = RunProcess(c.set_up(album));
    EXPECT_EQ(r.exit_code, 1) << r.err;
    // Both streams are searched, so it does not matter which one a command uses for its reasons.
    const std::vector<std::string> reasons =
        Reasons(r.out + r.err, album.folder());
    bool found = false;
    for (const std::string& reason : reasons) {
      // Every reason must be in style, but only one has to be the expected one. That one is
      // matched by its beginning, as a finding goes on with ", so ...".
      EXPECT_TRUE(InStyle(reason)) << reason;
      found = found || reason.rfind(c.reason, 0) == 0;
    }
    EXPECT_TRUE(found) << r.err;
  }
}

}  // namespace
}  // namespace rovivar
