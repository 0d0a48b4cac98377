// A small Files folder laid out from the input, then a whole run: it
// finishes with the complete image or fails with the run's message, and
// closes every file either way.
#include <filesystem>
#include <string>
#include <vector>

#include "album/album_run.h"
#include "album/track_file.h"
#include "example_files.h"
#include "fuzz_folder.h"
#include "platform/file_system.h"
#include "process_footprint.h"

namespace fs = std::filesystem;

namespace {

// Reads the input a byte at a time, zeros once it runs out.
struct Input {
  const uint8_t* data;
  size_t size;
  uint8_t Next() { return size ? (--size, *data++) : 0; }
  std::vector<uint8_t> Bytes(size_t n) {
    n = std::min(n, size);
    std::vector<uint8_t> bytes(data, data + n);
    data += n;
    size -= n;
    return bytes;
  }
};

// The run's events go nowhere: only its files and outcome are checked.
class Unheard : public rovivar::RunStatus {
 public:
  void Probing(int) override {}
  void ScanFinished(int) override {}
  void TrackBegun(int, int) override {}
  void Finished() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& folder = rovivar::FuzzFolder();
  Input in{data, size};
  // Up to 8 entries: which index, picture or clip, and what it is.
  for (int entries = in.Next() % 9; entries > 0; --entries) {
    const uint8_t what = in.Next();
    const int index = what % 4;
    const bool picture = what & 4;
    const fs::path path = folder / "Files" /
                          (std::to_string(index) + (picture ? ".bmp" : ".wav"));
    std::error_code ignored;  // a name given twice keeps its first kind
    switch ((what >> 3) % 4) {
      case 0:
        fs::create_directory(path, ignored);
        break;
      case 1:
        fs::create_symlink("missing", path, ignored);
        break;
      case 2: {
        rovivar::BitmapRecipe recipe = rovivar::ExamplePicture(in.Next());
        std::vector<uint8_t> bytes = rovivar::EncodeBitmap(recipe);
        // Damage a few bytes of the header or pixels.
        for (int n = in.Next() % 4; n > 0; --n) {
          bytes[(in.Next() | in.Next() << 8) % bytes.size()] = in.Next();
        }
        if (!fs::exists(path, ignored)) rovivar::WriteBytes(path, bytes);
        break;
      }
      default:
        if (!fs::exists(path, ignored)) {
          rovivar::WriteBytes(path, in.Bytes(in.Next() | in.Next() << 8));
        }
    }
  }
  const int before = rovivar::OpenDescriptors();
  Unheard status;
  const rovivar::AlbumOutcome outcome = rovivar::AlbumRun(
      rovivar::PlatformFileSystem(), rovivar::Album(folder.string()), status);
  if (rovivar::OpenDescriptors() != before) __builtin_trap();
  if (!outcome.finished) {
    if (!outcome.error) __builtin_trap();
    return 0;
  }
  for (int k = 0; k < outcome.picture_count; ++k) {
    if (fs::file_size(folder / "CD" / (std::to_string(k) + ".bin")) !=
        rovivar::kTrackBytes) {
      __builtin_trap();
    }
  }
  return 0;
}
