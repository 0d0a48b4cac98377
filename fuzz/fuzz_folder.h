// A program folder below the temporary folder for the fuzz targets, made
// once a process and removed at its exit.
#ifndef ROVIVAR_FUZZ_FUZZ_FOLDER_H_
#define ROVIVAR_FUZZ_FUZZ_FOLDER_H_

#include <filesystem>

namespace rovivar {

// The folder, with Files and CD, both emptied.
const std::filesystem::path& FuzzFolder();

}  // namespace rovivar

#endif  // ROVIVAR_FUZZ_FUZZ_FOLDER_H_
