/*
 * Lays audio tracks end to end in a single BIN and describes the layout in a cue sheet.
 * ImageTrackStarts alone decides the layout, and both the sheet and the writer take their
 * positions from it, so the two agree for the same sizes. The writer copies each track in chunks,
 * moves each chunk by the shift, cuts it to the image and leaves all-zero chunks as gaps. Only
 * then is the file set to its full length and the sheet written.
 */
#include "one_file_image.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "album/track_decoder.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kSectorsPerSecond = 75;
constexpr uint64_t kSecondsPerMinute = 60;

// Rounds up: one byte takes a whole sector, while zero and exact multiples stay as they are.
uint64_t PaddedToSectors(uint64_t size) {
  return (size + kSectorBytes - 1) / kSectorBytes * kSectorBytes;
}

// mm:ss:ff of a byte position on a sector's boundary.
std::string Time(uint64_t offset) {
  // Sector 4661 is 62 seconds and 11 sectors, which gives 01:02:11.
  const uint64_t sectors = offset / kSectorBytes;
  const uint64_t seconds = sectors / kSectorsPerSecond;
  char time[32];
  std::snprintf(time, sizeof time, "%02llu:%02llu:%02llu",
                static_cast<unsigned long long>(seconds / kSecondsPerMinute),
                static_cast<unsigned long long>(seconds % kSecondsPerMinute),
                static_cast<unsigned long long>(sectors % kSectorsPerSecond));
  return time;
}

[[noreturn]] void Fail(const fs::path& path, const std::string& what) {
  throw std::runtime_error(path.string() + ": " + what);
}

}  // namespace

// Tracks of 10 and 20 sectors start at sectors 150 and 310, and the image ends at 330. With no
// tracks the only entry is a length of 0.
std::vector<uint64_t> ImageTrackStarts(const std::vector<uint64_t>& sizes) {
  std::vector<uint64_t> starts;
  uint64_t end = 0;
  for (uint64_t size : sizes) {
    starts.push_back(end + kImagePregapSectors * kSectorBytes);
    end = starts.back() + PaddedToSectors(size);
  }
  starts.push_back(end);
  return starts;
}

std::string OneFileCueSheet(const std::string& bin_name,
                            const std::vector<uint64_t>& sizes) {
  const std::vector<uint64_t> starts = ImageTrackStarts(sizes);
  std::string sheet = "FILE \"" + bin_name + "\" BINARY\n";
  for (size_t k = 0; k < sizes.size(); ++k) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", static_cast<int>(k) + 1);
    sheet += std::string("  TRACK ") + number + " AUDIO\n";
    sheet += "    INDEX 00 " +
             Time(starts[k] - kImagePregapSectors * kSectorBytes) + "\n";
    sheet += "    INDEX 01 " + Time(starts[k]) + "\n";
  }
  return sheet;
}

void WriteOneFileImage(const std::vector<fs::path>& track_files,
                       const fs::path& folder, const std::string& stem,
                       int shift_sample_frames) {
  std::vector<uint64_t> sizes;
  for (const fs::path& file : track_files) sizes.push_back(fs::file_size(file));
  const std::vector<uint64_t> starts = ImageTrackStarts(sizes);
  const uint64_t image_size = starts.back();
  const int64_t shift = int64_t{shift_sample_frames} * kSampleFrameBytes;

  const fs::path bin = folder / (stem + ".bin");
  std::ofstream out(bin, std::ios::binary | std::ios::trunc);
  std::vector<char> chunk(1 << 20);
  for (size_t k = 0; k < track_files.size(); ++k) {
    std::ifstream in(track_files[k], std::ios::binary);
    // The size measured at the start bounds the copy, so a track that has since shrunk ends in
    // Fail rather than an endless loop.
    for (uint64_t done = 0; done < sizes[k];) {
      in.read(chunk.data(), std::streamsize(std::min<uint64_t>(
                                chunk.size(), sizes[k] - done)));
      if (in.gcount() <= 0) Fail(track_files[k], "cannot be read");
      const auto read = static_cast<uint64_t>(in.gcount());
      // The chunk's place once moved, cut to the image.
      const int64_t at = int64_t(starts[k] + done) + shift;
      done += read;
      const int64_t begin = std::max<int64_t>(at, 0);
      const int64_t end = std::min<int64_t>(at + int64_t(read), image_size);
      // With `at` = -100 and 1,000 bytes read, begin is 0 and end 900, so bytes 100 to 999 of the
      // chunk are kept.
      const char* first = chunk.data() + (begin - at);
      const char* last = chunk.data() + (end - at);
      if (begin >= end || std::all_of(first, last, [](char c) { return !c; })) {
        continue;
      }
      out.seekp(begin);
      out.write(first, last - first);
    }
  }
  out.close();
  // Stream errors stick, so this one check after closing also covers a failed open, seek or write.
  if (!out) Fail(bin, "cannot be written");
  // Padding and zero chunks at the end were never written, so the file may still be short here;
  // this extends it with zeros.
  fs::resize_file(bin, image_size);

  std::ofstream cue(folder / (stem + ".cue"), std::ios::binary);
  cue << OneFileCueSheet(stem + ".bin", sizes);
  cue.close();
  if (!cue) Fail(folder / (stem + ".cue"), "cannot be written");
}

}  // namespace rovivar
