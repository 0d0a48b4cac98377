// The pictures module: the libvips codec's Prepare built as one shared
// module that rovivar-cli opens the first time a command prepares a photo,
// since libvips brings about a hundred more libraries whose loading would
// otherwise cost every start. Between the module and the program pass only
// C data and an error value, never a C++ type or exception; the ABI number
// says which layout of them a module speaks.
#ifndef ROVIVAR_PICTURES_PICTURE_MODULE_H_
#define ROVIVAR_PICTURES_PICTURE_MODULE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pictures/picture_codec.h"

extern "C" {

// Raised with every change to what follows.
constexpr uint32_t kPictureModuleAbi = 2;

// A failure: its FileError::Kind and reason, the path being the caller's
// own. The text is cut to the space it has.
struct RovivarPictureError {
  int kind;
  char reason[512];
};

// PictureOptions, field by field: fit is a Fit, grey a Grey, tone a Tone.
struct RovivarPictureOptions {
  int fit;
  int dither;
  int grey;
  int tone;
};

// The calls return 0 when done, else nonzero with `error` set.
struct RovivarPictureCalls {
  uint32_t abi;
  // `picture` holds room for the album picture's kPictureSize bytes.
  int (*prepare)(const char* path, const RovivarPictureOptions* options,
                 uint8_t* picture, RovivarPictureError* error);
};

// The module's one export, looked up by its name.
__attribute__((visibility("default"))) const RovivarPictureCalls*
RovivarPictureModule(void);

}  // extern "C"

namespace rovivar {

class FileSystem;

constexpr char kPictureModuleEntry[] = "RovivarPictureModule";

// Where rovivar-cli looks for the module: beside its own executable (a
// build folder), then where the package installs it.
std::vector<std::string> PictureModulePaths(FileSystem& files);

// Opens the first of `paths` that is there, else the last, and returns its
// calls; the module stays loaded to the process's end. Throws
// FileError(path, reason) when it does not load or lacks its entry (the
// system loader's reason, which names a library it needs that is
// missing), and when it speaks another ABI.
const RovivarPictureCalls& LoadPictureModule(
    FileSystem& files, const std::vector<std::string>& paths);

// The codec whose Prepare calls into the module at `paths`, opened at the
// first Prepare; a module that does not load fails that call, and the next
// one tries again.
std::unique_ptr<PictureCodec> ModulePictureCodec(
    FileSystem& files, std::vector<std::string> paths);

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_PICTURE_MODULE_H_
