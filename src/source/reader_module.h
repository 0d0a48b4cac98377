// The reader module: the cue sheet and disc sources with libcue and
// libcdio-paranoia, built as a module that rovivar-cli opens the first
// time a command reads a cue sheet or a drive, so that make, which reads
// neither, starts without those libraries.
#ifndef ROVIVAR_SOURCE_READER_MODULE_H_
#define ROVIVAR_SOURCE_READER_MODULE_H_

#include <memory>
#include <string>
#include <vector>

#include "source/track_reader.h"

namespace rovivar {

class FileSystem;

// Where rovivar-cli looks for the module: beside its own executable (a
// build folder), then where the package installs it.
std::vector<std::string> ReaderModulePaths(FileSystem& files);

// The reader of the module at `paths`, over `files`, opened at its first
// call; a module that does not load fails that call, and the next one
// tries again. Its sources are the module's own.
std::unique_ptr<TrackReader> ModuleTrackReader(FileSystem& files,
                                               std::vector<std::string> paths);

}  // namespace rovivar

#endif  // ROVIVAR_SOURCE_READER_MODULE_H_
