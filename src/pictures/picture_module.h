// The pictures module: the libvips codec built as a module that rovivar-cli
// opens the first time a command prepares a photo, since libvips brings
// about a hundred more libraries whose loading would otherwise cost every
// start.
#ifndef ROVIVAR_PICTURES_PICTURE_MODULE_H_
#define ROVIVAR_PICTURES_PICTURE_MODULE_H_

#include <memory>
#include <string>
#include <vector>

#include "pictures/picture_codec.h"

namespace rovivar {

class FileSystem;

// Where rovivar-cli looks for the module: beside its own executable (a
// build folder), then where the package installs it.
std::vector<std::string> PictureModulePaths(FileSystem& files);

// The codec of the module at `paths`, over `files`, opened at the first
// Prepare; a module that does not load fails that call, and the next one
// tries again.
std::unique_ptr<PictureCodec> ModulePictureCodec(
    FileSystem& files, std::vector<std::string> paths);

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_PICTURE_MODULE_H_
