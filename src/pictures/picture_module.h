// The pictures module: the part of prepare that needs libvips
// (PreparePicture), built as one shared module that rovivar-cli opens the
// first time a subcommand needs it.
// libvips brings about a hundred more libraries, whose loading would cost
// every start otherwise. The loader has one implementation per platform.
#ifndef ROVIVAR_PICTURES_PICTURE_MODULE_H_
#define ROVIVAR_PICTURES_PICTURE_MODULE_H_

#include <string>
#include <vector>

#include "prepare/picture_prep.h"

namespace rovivar {

// The module's functions, the very ones its sources define. C++ types and
// exceptions (FileError) pass between the module and the program, both
// built from the same tree by the same compiler.
struct PictureFunctions {
  // The project's version the module was built as: a program takes only
  // a module of its own version.
  const char* version;
  decltype(&PreparePicture) prepare_picture;
};

// The module's one export, looked up by its name.
extern "C" __attribute__((visibility("default"))) const PictureFunctions*
RovivarPictureFunctions();
constexpr char kPictureModuleEntry[] = "RovivarPictureFunctions";

// Where rovivar-cli looks for the module, in this order: beside its own
// executable (a build folder), then where the package installs it.
std::vector<std::string> PictureModulePaths();

// Opens the first of `paths` that is there, else the last, and returns its
// functions; the module stays loaded to the process's end. Throws
// FileError(path, reason) when it does not load or lacks its entry (the
// system loader's reason, which names a library it needs that is
// missing), and when it was built as another version.
const PictureFunctions& LoadPictureModule(
    const std::vector<std::string>& paths);

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_PICTURE_MODULE_H_
