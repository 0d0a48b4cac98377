// rovivar-example-album FOLDER [PICTURES]: lays out an example album of
// the project's own pictures and clips, ready for a run.
#include <cstdio>
#include <exception>
#include <string>

#include "example_files.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "Usage: rovivar-example-album FOLDER [PICTURES]\n");
    return 2;
  }
  try {
    rovivar::MakeExampleAlbum(argv[1], argc == 3 ? std::stoi(argv[2]) : 3);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rovivar-example-album: %s\n", e.what());
    return 1;
  }
  return 0;
}
