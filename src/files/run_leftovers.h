// The hidden names a run gives what it writes before it is complete, each
// with the number of its process, and the leftovers of runs that were
// interrupted: the names whose process is gone. Only these names are ever
// taken for leftovers, so that no user's file is.
#ifndef ROVIVAR_FILES_RUN_LEFTOVERS_H_
#define ROVIVAR_FILES_RUN_LEFTOVERS_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rovivar {

class FileSystem;

// ".NAME.rovivar-PID": a file written beside NAME by this process, to be
// renamed to NAME once complete.
std::string StagedFileName(const std::string& name);

// What a staged file's name tells: the name it was written for, and the
// process that wrote it.
struct StagedName {
  std::string name;
  unsigned long process = 0;
};
std::optional<StagedName> ParseStagedFileName(const std::string& staged);

// The start of a staging folder's name, ".rovivar-files-PID-", to which
// MakeUniqueFolder adds a few characters.
std::string StagingFolderPrefix();

// Removes from `folder` the staged files of processes that are gone, for
// the names `staged_for` accepts: those a run writing them would have
// made. Returns how many went. A folder that is not there holds none.
// Throws FileError when it does not list or one does not go.
size_t RemoveLeftoverFiles(
    FileSystem& files, const std::string& folder,
    const std::function<bool(const std::string& name)>& staged_for);

// Removes from `folder` the staging folders of processes that are gone,
// with all they hold. Throws FileError as RemoveLeftoverFiles does.
size_t RemoveLeftoverFolders(FileSystem& files, const std::string& folder);

// The names in `folder` of every leftover, staged file or staging folder,
// of a process that is gone, and of a staging folder named without its
// process (as made before the names carried it), by name. None when the
// folder does not list.
std::vector<std::string> ListLeftovers(FileSystem& files,
                                       const std::string& folder);

}  // namespace rovivar

#endif  // ROVIVAR_FILES_RUN_LEFTOVERS_H_
