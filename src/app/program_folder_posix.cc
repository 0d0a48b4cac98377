// The executable's own path comes from the file layer; the current
// folder does not tell where the program lies. A link to the program
// placed beside an album works as a copy there does: the path the program
// was started by counts when it names the program itself.
#include <cstring>

#include "album/album.h"
#include "app/program_folder.h"
#include "platform/file_system.h"
#include "version.h"

namespace rovivar {
namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

constexpr char kHelp[] =
    "Usage: rovivar [ALBUM]\n"
    "Opens the window that makes the CD image of the pictures\n"
    "ALBUM/Files/0.bmp, 1.bmp, ... and their clips 0.wav, 1.wav, ... in the\n"
    "folder ALBUM/CD, which must exist. ALBUM is the folder that holds the\n"
    "program when none is given. Photos and folders of them dropped on the\n"
    "window become ALBUM/Files, as rovivar-cli prepare makes them.\n"
    "\n"
    "  -h, --help  show this help\n"
    "  --version   show the version\n";

ProgramStart Failure(int status, const std::string& message) {
  ProgramStart start;
  start.exit_status = status;
  start.text = "rovivar: " + message + "\n";
  if (status == kUsageError) {
    start.text += "rovivar: Run with --help for more.\n";
  }
  return start;
}

ProgramStart Exit(const std::string& text) {
  ProgramStart start;
  start.text = text;
  return start;
}

// The folder part of `path`, which holds a separator.
std::string FolderOf(const std::string& path) {
  return FolderForm(path.substr(0, path.rfind('/') + 1));
}

ProgramStart ProgramFolder(FileSystem& files, const char* started_as) {
  std::string program;
  try {
    program = files.ProgramPath();
  } catch (const FileError& error) {
    return Failure(kFailed, std::string("cannot find the program's folder: ") +
                                error.what());
  }
  ProgramStart start;
  // Not the link's target: the link's own folder is the album.
  if (started_as != nullptr && std::strchr(started_as, '/') != nullptr &&
      files.SameFile(started_as, program)) {
    start.folder = FolderOf(started_as);
    return start;
  }
  start.folder = FolderOf(program);
  return start;
}

ProgramStart AlbumFolder(FileSystem& files, const std::string& album) {
  if (album.empty()) return Failure(kUsageError, "the album folder is empty");
  const FileStatus status = files.Probe(album);
  if (status.type == FileType::kMissing || status.type == FileType::kUnknown) {
    return Failure(kFailed, album + ": " + status.reason);
  }
  if (status.type != FileType::kFolder) {
    return Failure(kFailed, album + ": not a folder");
  }
  ProgramStart start;
  start.folder = FolderForm(album);
  return start;
}

}  // namespace

ProgramStart ReadCommandLine(FileSystem& files, int argc,
                             const char* const* argv) {
  const char* album = nullptr;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!options_end && arg == "--") {
      options_end = true;
    } else if (!options_end && (arg == "--help" || arg == "-h")) {
      return Exit(kHelp);
    } else if (!options_end && arg == "--version") {
      return Exit(std::string("rovivar ") + ROVIVAR_VERSION + "\n");
    } else if (!options_end && arg.size() > 1 && arg[0] == '-') {
      return Failure(kUsageError, "unknown option " + arg);
    } else if (album != nullptr) {
      return Failure(kUsageError, "only one album folder, not also " + arg);
    } else {
      album = argv[i];
    }
  }
  if (album != nullptr) return AlbumFolder(files, album);
  return ProgramFolder(files, argc > 0 ? argv[0] : nullptr);
}

}  // namespace rovivar
