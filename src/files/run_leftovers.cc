/*
 * Names unfinished files and folders after the running process, and finds or removes those left
 * behind. An entry's name is parsed for its process number, giving nothing when the name has
 * another shape, and Gone then tells whether that process has ended. The removers and the lister
 * share these steps, and all pass over links.
 */
#include "files/run_leftovers.h"

#include <algorithm>
#include <cctype>

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/process.h"

namespace rovivar {
namespace {

constexpr char kStagedMark[] = ".rovivar-";
constexpr char kStagingStart[] = ".rovivar-files-";

// The process number `digits` spells: digits alone, no leading zero.
std::optional<unsigned long> ProcessNumber(const std::string& digits) {
  // Refusing a leading zero refuses "0" too, so no parsed number can be mistaken for kLegacy.
  if (digits.empty() || digits.size() > 10 || digits[0] == '0') return {};
  for (const char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return {};
  }
  return std::stoul(digits);
}

// A staging folder's process: kLegacy for one named before the names
// carried it.
constexpr unsigned long kLegacy = 0;
// ".rovivar-files-4711-ab" gives 4711, ".rovivar-files-ab" gives kLegacy, and
// ".rovivar-files-x-ab" gives nothing, as "x" is no number.
std::optional<unsigned long> StagingProcess(const std::string& name) {
  const std::string start = kStagingStart;
  if (name.compare(0, start.size(), start) != 0) return {};
  const std::string rest = name.substr(start.size());
  const size_t dash = rest.find('-');
  if (dash == std::string::npos) return kLegacy;
  return ProcessNumber(rest.substr(0, dash));
}

// A folder's names; "" is the current folder, as ParentFolder gives it.
std::vector<FolderEntry> Entries(FileSystem& files, const std::string& folder) {
  try {
    return files.ListFolder(folder.empty() ? "." : folder);
  } catch (const FileError& error) {
    if (error.kind() == FileError::Kind::kNotThere) return {};
    throw;
  }
}

// False for kLegacy, whose process can't be asked after, and for this process, whose files may
// still be in use.
bool Gone(unsigned long process) {
  return process != kLegacy && process != ProcessId() &&
         !ProcessRunning(process);
}

}  // namespace

std::string StagedFileName(const std::string& name) {
  return "." + name + kStagedMark + std::to_string(ProcessId());
}

std::optional<StagedName> ParseStagedFileName(const std::string& staged) {
  // The last mark counts, since the name itself may hold one: ".a.rovivar-7.rovivar-4711" is
  // "a.rovivar-7" from process 4711. A mark before position 2 leaves no room for a name, which
  // also rules out staging folders.
  const size_t mark = staged.rfind(kStagedMark);
  if (staged.size() < 2 || staged[0] != '.' || mark == std::string::npos ||
      mark < 2) {
    return {};
  }
  const std::optional<unsigned long> process = ProcessNumber(
      staged.substr(mark + std::char_traits<char>::length(kStagedMark)));
  if (!process) return {};
  return StagedName{staged.substr(1, mark - 1), *process};
}

// The closing dash ends the number for StagingProcess; without it the name would read as kLegacy.
std::string StagingFolderPrefix() {
  return kStagingStart + std::to_string(ProcessId()) + "-";
}

size_t RemoveLeftoverFiles(
    FileSystem& files, const std::string& folder,
    const std::function<bool(const std::string& name)>& staged_for) {
  size_t removed = 0;
  for (const FolderEntry& entry : Entries(files, folder)) {
    const std::optional<StagedName> staged = ParseStagedFileName(entry.name);
    if (!staged || entry.type != FileType::kFile || entry.link ||
        !staged_for(staged->name) || !Gone(staged->process)) {
      continue;
    }
    removed += files.Remove(JoinPath(folder, entry.name));
  }
  return removed;
}

size_t RemoveLeftoverFolders(FileSystem& files, const std::string& folder) {
  size_t removed = 0;
  for (const FolderEntry& entry : Entries(files, folder)) {
    const std::optional<unsigned long> process = StagingProcess(entry.name);
    // Gone refuses kLegacy, so folders without a process number are never removed here, only
    // listed by ListLeftovers.
    if (!process || entry.type != FileType::kFolder || entry.link ||
        !Gone(*process)) {
      continue;
    }
    files.RemoveAll(JoinPath(folder, entry.name));
    ++removed;
  }
  return removed;
}

std::vector<std::string> ListLeftovers(FileSystem& files,
                                       const std::string& folder) {
  std::vector<FolderEntry> entries;
  try {
    entries = Entries(files, folder);
  } catch (const FileError&) {
    return {};  // check tells of a folder that does not list elsewhere
  }
  std::vector<std::string> names;
  for (const FolderEntry& entry : entries) {
    if (entry.link) continue;
    const std::optional<StagedName> staged = ParseStagedFileName(entry.name);
    const std::optional<unsigned long> process = StagingProcess(entry.name);
    // No staged_for filter applies here, so a file may be listed that RemoveLeftoverFiles would
    // leave.
    if ((entry.type == FileType::kFile && staged && Gone(staged->process)) ||
        (entry.type == FileType::kFolder && process &&
         (*process == kLegacy || Gone(*process)))) {
      names.push_back(entry.name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace rovivar
