/*
 * Runs cdrdao as a child process and turns the lines it prints into drives, progress counts and an
 * outcome. Both the scan and the burn hand each line to Words first and then to a parser, which
 * gives nothing for lines of another shape. Once the run ends, Outcome joins the collected words
 * with the exit status.
 */
#include "burn/cdrdao_burner.h"

#include <cinttypes>
#include <cstdio>
#include <deque>

#include "platform/program_run.h"

namespace rovivar {
namespace {

constexpr char kCdrdao[] = "cdrdao";
constexpr char kErrorMark[] = "ERROR: ";
// The lines kept of a failure that marks no error line.
constexpr size_t kLastWords = 3;

// Keeps what cdrdao says of a failure while lines pass.
class Words {
 public:
  void Take(const std::string& line) {
    const std::string mark = kErrorMark;
    if (line.compare(0, mark.size(), mark) == 0) {
      errors_.push_back(line.substr(mark.size()));
    }
    // Error lines are kept here too, so this is the plain tail of the output, at most kLastWords
    // long after each call.
    last_.push_back(line);
    if (last_.size() > kLastWords) last_.pop_front();
  }
  std::vector<std::string> Said() const {
    if (!errors_.empty()) return errors_;
    return std::vector<std::string>(last_.begin(), last_.end());
  }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::vector<std::string> errors_;
  std::deque<std::string> last_;
};

// A status counts only for a program that was found, so that is tested first. On success the
// outcome stays kDone and the words are dropped.
BurnerOutcome Outcome(const ProgramExit& exit, const Words& words) {
  BurnerOutcome outcome;
  outcome.program = kCdrdao;
  if (!exit.found) {
    outcome.status = BurnerStatus::kNotInstalled;
  } else if (exit.status != 0) {
    outcome.status = BurnerStatus::kFailed;
    outcome.exit_status = exit.status;
    outcome.words = words.Said();
  }
  return outcome;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // Without this, text of spaces alone would make substr throw, as its start would be npos.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<std::string> CdrdaoWriteCommand(const BurnRequest& request) {
  std::vector<std::string> command = {kCdrdao, "write"};
  if (request.simulate) command.push_back("--simulate");
  command.insert(command.end(),
                 {"--device", request.device, "--swap", request.cue_sheet});
  return command;
}

std::optional<CdWriter> ScannedWriter(const std::string& line) {
  // "DEVICE : MAKER, MODEL, REV", or for ATAPI drives "DEVICE   MAKER, ...".
  const size_t space = line.find(' ');
  // Testing for 0 first keeps line[space - 1] inside the string. A first word ending in a colon,
  // as in "ERROR: ...", names no drive.
  if (space == 0 || space == std::string::npos || line[space - 1] == ':') {
    return std::nullopt;
  }
  std::string name = Trimmed(line.substr(space));
  // "/dev/sr0 : A, B, C" leaves ": A, B, C" after the device, and "A, B, C" once the colon goes.
  if (name.compare(0, 2, ": ") == 0) name = Trimmed(name.substr(2));
  // Two separators are required, for maker, model and revision; "A, B" is turned away.
  const size_t first = name.find(", ");
  if (first == std::string::npos ||
      name.find(", ", first + 2) == std::string::npos) {
    return std::nullopt;
  }
  return CdWriter{line.substr(0, space), name};
}

std::optional<BurnProgress> WriteProgress(const std::string& line) {
  BurnProgress progress;
  // A result of 2 means both numbers were read: "Wrote 12 of 302 MB" gives 12 and 302. What
  // follows the second number is not checked.
  if (std::sscanf(line.c_str(), "Wrote %" SCNd64 " of %" SCNd64 " MB",
                  &progress.done_mb, &progress.total_mb) != 2) {
    return std::nullopt;
  }
  return progress;
}

WriterScan CdrdaoBurner::FindWriters() const {
  WriterScan scan;
  Words words;
  const ProgramExit exit =
      RunProgram({kCdrdao, "scanbus"}, "", [&](const std::string& line) {
        words.Take(line);
        if (std::optional<CdWriter> writer = ScannedWriter(line)) {
          scan.writers.push_back(*writer);
        }
      });
  scan.outcome = Outcome(exit, words);
  // A scan that finds nothing says why, though cdrdao exits 0.
  if (scan.writers.empty()) scan.outcome.words = words.errors();
  return scan;
}

// `progress` must hold a callable, as an empty std::function throws when the first count arrives.
// It is called during the run, before the outcome is known.
BurnerOutcome CdrdaoBurner::Burn(const BurnRequest& request,
                                 const BurnProgressSink& progress) const {
  Words words;
  const ProgramExit exit = RunProgram(
      CdrdaoWriteCommand(request), request.cd_folder,
      [&](const std::string& line) {
        words.Take(line);
        if (std::optional<BurnProgress> count = WriteProgress(line)) {
          progress(*count);
        }
      });
  return Outcome(exit, words);
}

}  // namespace rovivar
