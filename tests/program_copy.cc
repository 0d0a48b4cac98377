/*
 * Rebuilds a program's folder elsewhere with one module spoilt, and asks ldd, through RunProcess,
 * which libraries a program needs at its start.
 */
#include "program_copy.h"

#include <stdexcept>
#include <vector>

#include "example_files.h"
#include "process.h"

namespace rovivar {

namespace fs = std::filesystem;

ProgramCopy CopyWithBrokenModule(const fs::path& program,
                                 const fs::path& folder,
                                 const std::string& module_name) {
  fs::create_directories(folder);
  for (const fs::directory_entry& entry :
       fs::directory_iterator(program.parent_path())) {
    const std::string name = entry.path().filename().string();
    // rfind from position 0 matches a prefix only. The .so test leaves out a program without that
    // ending, which copy_file below would refuse to overwrite.
    if (entry.is_regular_file() && name.rfind("rovivar-", 0) == 0 &&
        entry.path().extension() == ".so") {
      fs::copy_file(entry.path(), folder / name);
    }
  }
  ProgramCopy copy{folder / program.filename(), folder / module_name};
  fs::copy_file(program, copy.program);
  // Goes last: copy_file throws when its target is already there.
  WriteBytes(copy.broken_module, std::vector<uint8_t>(100, 'a'));
  return copy;
}

std::string LibrariesAtStart(const fs::path& program) {
  const ProcessResult ldd = RunProcess({"ldd", program.string()});
  if (ldd.exit_code != 0) throw std::runtime_error("ldd failed: " + ldd.err);
  return ldd.out;
}

}  // namespace rovivar
