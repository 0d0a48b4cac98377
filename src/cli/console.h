// How rovivar-cli speaks: every message on standard error starts with the
// program's name; results go to standard output.
#ifndef ROVIVAR_CLI_CONSOLE_H_
#define ROVIVAR_CLI_CONSOLE_H_

#include <string>
#include <vector>

namespace rovivar {

// The program's name, as messages start with it and locks' records name it.
constexpr const char kProgramName[] = "rovivar-cli";
constexpr const char kMessagePrefix[] = "rovivar-cli: ";

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Writes each line of `text` to standard error after "rovivar-cli: ".
void Message(const std::string& text);

// Writes one line of results to standard output.
void Print(const std::string& line);

// Whether progress may rewrite one line of standard error in place: a
// terminal that understands control sequences.
bool ProgressOnOneLine();

// A path or name as the platform's shell takes it back, for a command
// shown to run next: quoted when it holds anything but plain characters,
// for a POSIX shell or, on Windows, for cmd (shell_word_posix.cc,
// shell_word_win32.cc).
std::string ShellWord(const std::string& word);

// The first few of `names`, joined, and how many more there are.
std::string ListedNames(const std::vector<std::string>& names);

// Flushes standard output; a write that failed there (a full disk, a
// closed pipe) turns `status` into a failure with its reason.
int FinishOutput(int status);

}  // namespace rovivar

#endif  // ROVIVAR_CLI_CONSOLE_H_
