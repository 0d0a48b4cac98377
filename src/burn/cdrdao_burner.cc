#include "burn/cdrdao_burner.h"

#include <algorithm>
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
  const size_t colon = line.find(" : ");
  if (colon == std::string::npos) return std::nullopt;
  const std::string device = Trimmed(line.substr(0, colon));
  const std::string name = Trimmed(line.substr(colon + 3));
  const size_t commas = std::count(name.begin(), name.end(), ',');
  if (device.empty() || device.find(' ') != std::string::npos || commas != 2) {
    return std::nullopt;
  }
  return CdWriter{device, name};
}

std::optional<BurnProgress> WriteProgress(const std::string& line) {
  BurnProgress progress;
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
