#include "fuzz_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// Kept to the process's very end, for the exit handler that removes it.
const fs::path& Root() {
  static const fs::path* root = [] {
    std::string name = fs::temp_directory_path() / "rovivar-fuzz-XXXXXX";
    if (!mkdtemp(name.data())) std::abort();
    std::atexit([] { fs::remove_all(Root()); });
    return new fs::path(name);
  }();
  return *root;
}

}  // namespace

const fs::path& FuzzFolder() {
  const fs::path& root = Root();
  for (const char* sub : {"Files", "CD"}) {
    fs::remove_all(root / sub);
    fs::create_directory(root / sub);
  }
  return root;
}

}  // namespace rovivar
