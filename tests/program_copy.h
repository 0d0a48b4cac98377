// A program of the build copied into a folder of its own together with the
// modules the build put beside it, one of them broken, for the tests that
// watch which commands notice; and the libraries a program loads at its
// start.
#ifndef ROVIVAR_TESTS_PROGRAM_COPY_H_
#define ROVIVAR_TESTS_PROGRAM_COPY_H_

#include <filesystem>
#include <string>

namespace rovivar {

struct ProgramCopy {
  std::filesystem::path program;
  std::filesystem::path broken_module;
};

// Copies `program` and every module beside it (rovivar-*.so) into
// `folder`, which is created, and writes bytes that are no library over
// the copy of `module_name`.
ProgramCopy CopyWithBrokenModule(const std::filesystem::path& program,
                                 const std::filesystem::path& folder,
                                 const std::string& module_name);

// What ldd lists for `program`: the libraries loaded at its start. Throws
// std::runtime_error when ldd fails.
std::string LibrariesAtStart(const std::filesystem::path& program);

}  // namespace rovivar

#endif  // ROVIVAR_TESTS_PROGRAM_COPY_H_
