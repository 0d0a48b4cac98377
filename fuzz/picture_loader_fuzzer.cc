// Any file as picture 0: the loader fills the picture or fails with a
// FileError, and never reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "album/picture_loader.h"
#include "example_files.h"
#include "fuzz_folder.h"
#include "platform/file.h"
#include "platform/file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& folder = rovivar::FuzzFolder();
  rovivar::WriteBytes(folder / "Files" / "0.bmp",
                      std::vector<uint8_t>(data, data + size));
  rovivar::PictureBytes picture{};
  try {
    rovivar::LoadPicture(rovivar::PlatformFileSystem(),
                         rovivar::Album(folder.string()), 0, picture);
  } catch (const rovivar::FileError&) {
    return 0;  // a file that is not the album's kind of bitmap
  }
  // The smallest bitmap that holds every pixel's green byte.
  if (size < 19'253) __builtin_trap();
  return 0;
}
