// rovivar-make-icon FILE: writes the Windows programs' icon, the one the
// window program draws, as an .ico file (kept as src/app/rovivar.ico).
#include <cstdio>
#include <exception>

#include "example_files.h"
#include "window/icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: rovivar-make-icon FILE\n");
    return 2;
  }
  try {
    rovivar::WriteBytes(argv[1], rovivar::EncodeProgramIcon());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rovivar-make-icon: %s\n", e.what());
    return 1;
  }
  return 0;
}
