/*
 * Runs a child program with its standard output and error joined in one pipe, and hands its text
 * on line by line. The parent starts the child, gives up its own writing end, reads until the pipe
 * has no writer left and only then collects the exit status. Small owner types release the
 * descriptors and the spawn actions on every way out, exceptions included.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file.h"
#include "platform/program_run.h"

extern char** environ;

namespace rovivar {
namespace {

// Closes a descriptor when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second Close harmless: RunProgram closes the writing end early, and by the time the
    // destructor runs the number may belong to another file.
    fd_ = -1;
  }

 private:
  int fd_;
};

// posix_spawn's attributes, freed when they go.
class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

[[noreturn]] void Fail(const std::string& program, int error) {
  throw FileError(program, std::strerror(error), FileError::Kind::kNotRead);
}

int WaitFor(const std::string& program, pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    // A signal handled by this process can interrupt the wait; the child is still to be collected
    // then.
    if (errno != EINTR) Fail(program, errno);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ProgramExit RunProgram(const std::vector<std::string>& argv,
                       const std::string& folder, const OutputLine& line) {
  // An empty `argv` throws std::out_of_range here, before anything is opened.
  const std::string& program = argv.at(0);
  int ends[2];
  // Close-on-exec keeps both pipe ends out of the child; the copies made by dup2 below do not
  // carry the flag and stay open there.
  if (::pipe2(ends, O_CLOEXEC) != 0) Fail(program, errno);
  Descriptor reading(ends[0]);
  Descriptor writing(ends[1]);

  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null",
                                   O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(actions.get(), writing.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(actions.get(), writing.get(), STDERR_FILENO);
  if (!folder.empty()) {
    posix_spawn_file_actions_addchdir_np(actions.get(), folder.c_str());
  }
  std::vector<char*> args;
  for (const std::string& arg : argv) {
    // The pointers borrow from `argv`, which outlives the spawn call.
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  args.push_back(nullptr);
  pid_t pid = 0;
  // The error is the return value, not errno.
  const int error = ::posix_spawnp(&pid, program.c_str(), actions.get(),
                                   nullptr, args.data(), environ);
  if (error == ENOENT) {
    // The folder to run in may be what is not there.
    if (!folder.empty() && ::access(folder.c_str(), F_OK) != 0) {
      throw FileError(folder, std::strerror(error), FileError::Kind::kNotThere);
    }
    return {false, -1};
  }
  if (error != 0) Fail(program, error);
  // While this process held a writing end, the read below would never see the end of the output.
  writing.Close();

  std::string pending;
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(reading.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t i = 0; i < got; ++i) {
      // "a\r\nb" gives "a" at the carriage return, nothing at the newline since `pending` is
      // empty, and "b" after the loop. A line may span several chunks.
      if (chunk[i] != '\n' && chunk[i] != '\r') {
        pending += chunk[i];
      } else if (!pending.empty()) {
        line(pending);
        pending.clear();
      }
    }
  }
  if (!pending.empty()) line(pending);
  // Waiting comes after reading: a child blocked on a full pipe would never exit.
  return {true, WaitFor(program, pid)};
}

}  // namespace rovivar
