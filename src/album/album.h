// What one album run works with: the facts of the disc's pictures and
// sound, and the album whose files it reads and writes.
#ifndef ROVIVAR_ALBUM_ALBUM_H_
#define ROVIVAR_ALBUM_ALBUM_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace rovivar {

// 80 x 80 pixels of 16 levels, two a byte (left pixel in the high
// nibble), rows of 40 bytes, top row first.
constexpr int kPictureWidth = 80;
constexpr int kPictureHeight = 80;
constexpr size_t kPictureRowBytes = kPictureWidth / 2;
constexpr size_t kPictureSize = kPictureRowBytes * kPictureHeight;
using PictureBytes = std::array<uint8_t, kPictureSize>;

// A picture's pixels take one of 16 levels; level L shows as the grey
// 16 L + 8, the middle of the colour bytes the album's loader reads as L.
constexpr int kPictureLevels = 16;
constexpr int kLevelStep = 256 / kPictureLevels;
constexpr uint8_t LevelGrey(int level) {
  return uint8_t(kLevelStep * level + kLevelStep / 2);
}

// The level of pixel (x, y) of `picture`, y = 0 the top row.
inline int PictureLevel(const PictureBytes& picture, int x, int y) {
  const uint8_t pair = picture[y * kPictureRowBytes + x / 2];
  return x % 2 == 0 ? pair >> 4 : pair & 0x0F;
}

// The 8-bit unsigned sound samples one track carries, 4 seconds of them
// at 44,100 a second; 128 is silence. A clip's bytes past these never
// reach the track.
constexpr uint32_t kClipRate = 44'100;
constexpr size_t kTrackSamples = 176'400;
static_assert(kTrackSamples == 4 * kClipRate);
constexpr uint8_t kSilence = 128;
using SampleBuffer = std::array<uint8_t, kTrackSamples>;

// Pictures 0 to 97 at the most make an album.
constexpr int kMaxPictures = 98;

// A folder named by a user in the form the programs name every folder in:
// without trailing separators, but for a root ("/", "D:\\"), which keeps
// its one.
std::string FolderForm(const std::string& folder);

// The numbered files of an album: Files/k.bmp, Files/k.wav and CD/k.bin.
enum class AlbumFile { kPicture, kClip, kTrack };

// How a name is written against the one make reads or writes.
enum class NameForm {
  kExact,         // as make writes it: "7.bmp"
  kOtherCase,     // its letters in another case: "7.BMP"
  kLeadingZeros,  // its number led by zeros, in any case: "007.bmp"
};

// A name taken for numbered file `index`.
struct AlbumName {
  AlbumFile file;
  int index;
  NameForm form;
};

// Numbered file k's name as make writes it: k in decimal without leading
// zeros, then ".bmp", ".wav" or ".bin".
std::string AlbumFileName(AlbumFile file, int index);

// What `name` (a name alone, no folder) stands for: a number of at most
// nine digits past any zeros that lead it, then one of the three
// extensions in any case of ASCII letters, and nothing else. Only
// kExact is a name make reads where names keep their case; kOtherCase is
// one where they ignore it; kLeadingZeros is none make reads anywhere.
// Empty for any other name.
std::optional<AlbumName> AlbumIndexOf(const std::string& name);

// The cue sheet's name in CD.
constexpr char kCueSheetName[] = "VEDA.cue";

// An album: its folder, the folder Files below it that make reads and the
// folder CD that it writes, and their numbered files: Files/k.bmp,
// Files/k.wav, CD/k.bin and CD/VEDA.cue. The folder is joined as it is
// given, so that one at the root ("/", "D:\\") gives two separators in a
// row.
class Album {
 public:
  explicit Album(std::string folder);

  const std::string& folder() const { return folder_; }
  const std::string& files_folder() const { return files_folder_; }
  const std::string& cd_folder() const { return cd_folder_; }

  std::string PicturePath(int track_index) const;
  std::string ClipPath(int track_index) const;
  std::string TrackPath(int track_index) const;
  std::string CueSheetPath() const;

 private:
  std::string folder_;
  std::string files_folder_;
  std::string cd_folder_;
};

}  // namespace rovivar

#endif  // ROVIVAR_ALBUM_ALBUM_H_
