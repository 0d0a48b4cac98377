// Any text as a cue sheet, beside small files named as the starting
// inputs name theirs: the reader lists its tracks or fails with a
// FileError, a faulty entry fails to read with one, and every other track
// in the folder reads whole, its margins within bounds.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "example_files.h"
#include "fuzz_folder.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "source/track_source.h"

namespace fs = std::filesystem;

namespace {

// CD/0.bin to CD/3.bin and CD/image.bin, of a few sectors each and not
// all whole sectors, laid out once.
const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path cd = rovivar::FuzzFolder() / "CD";
    std::vector<uint8_t> bytes;
    for (const char* name : {"0.bin", "1.bin", "2.bin", "3.bin", "image.bin"}) {
      for (size_t n = 0; n < 2 * rovivar::kSectorBytes + 100; ++n) {
        bytes.push_back(uint8_t(bytes.size() * 7 + 1));
      }
      rovivar::WriteBytes(cd / name, bytes);
    }
    return cd;
  }();
  return folder;
}

bool Throws(const std::function<void()>& read) {
  try {
    read();
  } catch (const rovivar::FileError&) {
    return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path sheet = Folder() / "VEDA.cue";
  rovivar::WriteBytes(sheet, std::vector<uint8_t>(data, data + size));
  std::unique_ptr<rovivar::TrackSource> source;
  try {
    source = rovivar::NewCueSheetSource(rovivar::PlatformFileSystem(),
                                        sheet.string());
  } catch (const rovivar::FileError&) {
    return 0;  // not a cue sheet, or an empty one
  }
  const std::vector<rovivar::TrackEntry>& tracks = source->tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    const rovivar::TrackEntry& track = tracks[i];
    if (track.number != int(i) + 1) __builtin_trap();
    // A sheet may name any file on the machine: read only the folder's.
    if (fs::path(track.file).parent_path() != Folder()) continue;
    if (track.fault != rovivar::TrackFault::kNone) {
      if (!Throws([&] { source->Read(i); })) __builtin_trap();
      continue;
    }
    const rovivar::TrackBytes read = source->Read(i);
    if (read.length != track.length ||
        read.start > rovivar::kTrackMarginBytes ||
        read.bytes.size() < read.start + read.length ||
        read.bytes.size() - read.start - read.length >
            rovivar::kTrackMarginBytes) {
      __builtin_trap();
    }
    uint64_t streamed = 0;
    source->Stream(i, [&](const uint8_t*, size_t n) { streamed += n; });
    if (streamed != track.length) __builtin_trap();
  }
  return 0;
}
