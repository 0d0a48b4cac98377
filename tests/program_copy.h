// A program of the build copied into a folder of its own together with the
// modules the build put beside it, for the tests that break one of them
// there and watch which commands notice.
#ifndef ROVIVAR_TESTS_PROGRAM_COPY_H_
#define ROVIVAR_TESTS_PROGRAM_COPY_H_

#include <filesystem>

namespace rovivar {

// Copies `program` and every module beside it (rovivar-*.so) into
// `folder`, which is created; returns the copy of the program.
std::filesystem::path CopyWithModules(const std::filesystem::path& program,
                                      const std::filesystem::path& folder);

}  // namespace rovivar

#endif  // ROVIVAR_TESTS_PROGRAM_COPY_H_
