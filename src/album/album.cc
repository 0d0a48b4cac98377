// Paths are the album's folder joined as it is with a fixed infix, so a
// folder at the root of a drive yields two separators in a row.
#include "album/album.h"

#include <cctype>
#include <utility>

#include "platform/file.h"
#include "util/letter_case.h"

namespace rovivar {
namespace {

// Turns a program folder and an index into album paths, and a bare name back into its kind and
// index. Both directions take their extensions from Extension, so what AlbumFileName makes for an
// index of 0 to 999,999,999 parses back as kExact. Nothing here touches the disk.
const char* Extension(AlbumFile file) {
  switch (file) {
    case AlbumFile::kPicture:
      return ".bmp";
    case AlbumFile::kClip:
      return ".wav";
    case AlbumFile::kTrack:
      return ".bin";
  }
  return "";
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder + kPathSeparator + name;
}

}  // namespace

std::string FolderForm(const std::string& folder) {
  // "/" ends a folder's name on Windows too, where the system takes either.
  const char separators[] = {'/', kPathSeparator, '\0'};
  size_t end = folder.find_last_not_of(separators);
  if (end == std::string::npos) return folder.substr(0, 1);  // the root
  // A drive's root ("D:\") keeps its separator, as the platform writes it.
  if (end == 1 && folder[1] == ':' && folder.size() > 2) ++end;
  return folder.substr(0, end + 1);
}

std::string AlbumFileName(AlbumFile file, int index) {
  return std::to_string(index) + Extension(file);
}

std::optional<AlbumName> AlbumIndexOf(const std::string& name) {
  constexpr size_t kMostDigits = 9;  // fits an int
  size_t digits = 0;
  // The cast is needed because isdigit is undefined for negative values, which a non-ASCII char
  // may hold.
  while (digits < name.size() &&
         std::isdigit(static_cast<unsigned char>(name[digits]))) {
    ++digits;
  }
  // The last digit never counts as a leading zero: "0.bmp" has none and stays kExact, while
  // "007.bmp" has two.
  size_t zeros = 0;
  while (zeros + 1 < digits && name[zeros] == '0') ++zeros;
  if (digits == 0 || digits - zeros > kMostDigits) return std::nullopt;
  const std::string extension = name.substr(digits);
  for (AlbumFile file :
       {AlbumFile::kPicture, AlbumFile::kClip, AlbumFile::kTrack}) {
    if (!SameIgnoringCase(extension, Extension(file))) continue;
    // Leading zeros outrank case, so "007.BMP" is kLeadingZeros.
    const NameForm form = zeros > 0 ? NameForm::kLeadingZeros
                          : extension == Extension(file) ? NameForm::kExact
                                                         : NameForm::kOtherCase;
    // At most nine digits are left here, so stoi cannot throw.
    return AlbumName{file, std::stoi(name.substr(zeros, digits - zeros)), form};
  }
  return std::nullopt;
}

Album::Album(std::string folder)
    : folder_(std::move(folder)),
      files_folder_(Join(folder_, "Files")),
      cd_folder_(Join(folder_, "CD")) {}

std::string Album::PicturePath(int track_index) const {
  return Join(files_folder_, AlbumFileName(AlbumFile::kPicture, track_index));
}

std::string Album::ClipPath(int track_index) const {
  return Join(files_folder_, AlbumFileName(AlbumFile::kClip, track_index));
}

std::string Album::TrackPath(int track_index) const {
  return Join(cd_folder_, AlbumFileName(AlbumFile::kTrack, track_index));
}

std::string Album::CueSheetPath() const {
  return Join(cd_folder_, kCueSheetName);
}

}  // namespace rovivar
