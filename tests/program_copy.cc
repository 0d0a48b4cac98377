#include "program_copy.h"

namespace rovivar {

namespace fs = std::filesystem;

fs::path CopyWithModules(const fs::path& program, const fs::path& folder) {
  fs::create_directories(folder);
  for (const fs::directory_entry& entry :
       fs::directory_iterator(program.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.rfind("rovivar-", 0) == 0 &&
        entry.path().extension() == ".so") {
      fs::copy_file(entry.path(), folder / name);
    }
  }
  const fs::path copy = folder / program.filename();
  fs::copy_file(program, copy);
  return copy;
}

}  // namespace rovivar
