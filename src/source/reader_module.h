// The reader module: the cue sheet and disc sources with libcue and
// libcdio-paranoia, built as one shared module that rovivar-cli opens the
// first time a command reads a cue sheet or a drive, so that make, which
// reads neither, starts without those libraries.
#ifndef ROVIVAR_SOURCE_READER_MODULE_H_
#define ROVIVAR_SOURCE_READER_MODULE_H_

#include <string>
#include <vector>

#include "source/track_source.h"

namespace rovivar {

// The module's functions, the very ones its sources define. C++ types and
// exceptions (FileError) pass between the module and the program, both
// built from the same tree by the same compiler.
struct ReaderFunctions {
  // The project's version the module was built as: a program takes only
  // a module of its own version.
  const char* version;
  decltype(&NewCueSheetSource) open_cue_sheet;
  decltype(&NewDiscSource) open_disc;
  decltype(&NewTrackSource) open_track_source;
};

// The module's one export, looked up by its name.
extern "C" __attribute__((visibility("default"))) const ReaderFunctions*
RovivarReaderFunctions();
constexpr char kReaderModuleEntry[] = "RovivarReaderFunctions";

// Where rovivar-cli looks for the module: beside its own executable (a
// build folder), then where the package installs it.
std::vector<std::string> ReaderModulePaths();

// Opens the first of `paths` that is there, else the last, and returns its
// functions; the module stays loaded to the process's end. Throws
// FileError(path, reason) when it does not load, lacks its entry, or was
// built as another version.
const ReaderFunctions& LoadReaderModule(const std::vector<std::string>& paths);

}  // namespace rovivar

#endif  // ROVIVAR_SOURCE_READER_MODULE_H_
