/*
 * Gives the tests their temporary folders and reads back what a run left in them. TempFolder makes
 * a folder and removes it when destroyed; AlbumFolder adds Files and CD, fills Files with numbered
 * pictures and clips, and runs the album there while recording its captions.
 */
#include "album_fixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>

#include "window/captions.h"

namespace rovivar {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty, just like one of zero bytes.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool AllZero(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> chunk(1 << 20);
  // The last, short read fails but still has a count, so it is checked too; only that many bytes
  // are fresh in the chunk.
  while (in.read(chunk.data(), std::streamsize(chunk.size())) || in.gcount()) {
    const auto end = chunk.begin() + in.gcount();
    if (std::find_if(chunk.begin(), end, [](char c) { return c; }) != end) {
      return false;
    }
  }
  // False for a file that did not open, true for an empty one.
  return in.eof();
}

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  // The time sets processes apart, the counter folders within one.
  const auto stamp =
      std::chrono::steady_clock::now().time_since_epoch().count();
  path_ = fs::temp_directory_path() / ("rovivar-test-" + std::to_string(stamp) +
                                       "-" + std::to_string(counter++));
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;  // what a failed test left must not mask it
  fs::remove_all(path_, ignored);
}

AlbumFolder::AlbumFolder() {
  fs::create_directory(files());
  fs::create_directory(cd());
}

void AlbumFolder::AddPicture(int k, const BitmapRecipe& recipe) {
  WriteBytes(files() / (std::to_string(k) + ".bmp"), EncodeBitmap(recipe));
}

void AlbumFolder::AddPictures(int count) {
  for (int k = 0; k < count; ++k) AddPicture(k);
}

void AlbumFolder::AddClip(int k, const std::vector<uint8_t>& bytes) {
  WriteBytes(files() / (std::to_string(k) + ".wav"), bytes);
}

std::vector<uint8_t> AlbumFolder::Track(int k) const {
  return ReadBytes(cd() / (std::to_string(k) + ".bin"));
}

std::string Cause(const AlbumOutcome& outcome) {
  return outcome.error ? outcome.error->what() : "";
}

AlbumOutcome AlbumFolder::Run(FileSystem& files) {
  // Keeps only the latest run's captions.
  progress.clear();
  CaptionStatus captions(
      [this](const std::string& text) { progress.push_back(text); });
  return AlbumRun(files, Album(folder()), captions);
}

}  // namespace rovivar
