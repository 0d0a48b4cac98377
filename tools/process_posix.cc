/*
 * Starts a child with its three standard streams redirected, waits for it, and collects its exit
 * code, peak memory and output. RunProcess joins the two steps and captures output in a temporary
 * folder, which it removes whether or not the run succeeds. A caller of StartProcess must pass the
 * pid to WaitProcess once to reap the child.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "process.h"

extern char** environ;

namespace rovivar {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

pid_t StartProcess(const std::vector<std::string>& argv,
                   const std::string& folder, const std::string& out_file,
                   const std::string& err_file) {
  const std::string out = out_file.empty() ? "/dev/null" : out_file;
  const std::string err = err_file.empty() ? "/dev/null" : err_file;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Actions run in the order added, so relative output paths are opened from the parent's folder,
  // before the child changes to its own.
  if (!folder.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  }
  // These pointers borrow the strings of `argv`, which must hold at least the program; the null
  // ends the list.
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  // The error comes back as the return value, not through errno.
  const int failed =
      posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    throw std::runtime_error("cannot start " + argv[0] + ": " +
                             std::strerror(failed));
  }
  return pid;
}

ProcessResult WaitProcess(pid_t pid) {
  int status = 0;
  struct rusage usage = {};
  // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) throw std::runtime_error(std::strerror(errno));
  }
  ProcessResult result;
  // A child ended by a signal keeps the default of -1.
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  result.peak_resident_kib = usage.ru_maxrss;
  return result;
}

ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::string& folder) {
  char capture[] = "/tmp/rovivar-process-XXXXXX";
  if (!mkdtemp(capture)) throw std::runtime_error(std::strerror(errno));
  const std::string out = std::string(capture) + "/out";
  const std::string err = std::string(capture) + "/err";
  ProcessResult result;
  try {
    // Output goes to files, not pipes, so a child that writes a lot cannot block while the parent
    // waits.
    result = WaitProcess(StartProcess(argv, folder, out, err));
  } catch (...) {
    std::filesystem::remove_all(capture);
    throw;
  }
  result.out = Slurp(out);
  result.err = Slurp(err);
  std::filesystem::remove_all(capture);
  return result;
}

}  // namespace rovivar
