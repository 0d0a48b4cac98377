// A temporary album folder with Files and CD, filled by the tests.
#ifndef ROVIVAR_TESTS_ALBUM_FIXTURE_H_
#define ROVIVAR_TESTS_ALBUM_FIXTURE_H_

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "album/album_run.h"
#include "example_files.h"
#include "platform/file_system.h"

namespace rovivar {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);
bool AllZero(const std::filesystem::path& path);

// What a failed run says failed and why, "path: reason"; empty when the
// run finished or memory ran out.
std::string Cause(const AlbumOutcome& outcome);

// A fresh folder below the system's temporary folder, removed with all it
// holds when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// An album folder: Files and CD exist unless removed.
class AlbumFolder : public TempFolder {
 public:
  AlbumFolder();
  // The album's folder as the album run takes it, in UTF-8.
  std::string folder() const { return path().u8string(); }
  std::filesystem::path files() const { return path() / "Files"; }
  std::filesystem::path cd() const { return path() / "CD"; }

  void AddPicture(int k, const BitmapRecipe& recipe = BitmapRecipe());
  void AddPictures(int count);
  void AddClip(int k, const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> Track(int k) const;
  std::string CueSheet() const { return ReadText(cd() / "VEDA.cue"); }

  // Runs the album on this folder through `files`, keeping the captions
  // the window would show.
  AlbumOutcome Run(FileSystem& files = PlatformFileSystem());
  std::vector<std::string> progress;
};

}  // namespace rovivar

#endif  // ROVIVAR_TESTS_ALBUM_FIXTURE_H_
