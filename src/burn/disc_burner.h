// Writes an image onto a disc, and finds the drives that can: a service of
// the environment, so that a test hands a command the burner it wants.
#ifndef ROVIVAR_BURN_DISC_BURNER_H_
#define ROVIVAR_BURN_DISC_BURNER_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rovivar {

// A drive that writes discs, as the burning program names it.
struct CdWriter {
  std::string device;  // what --device takes: "/dev/sr0", "ATA:1,0,0"
  std::string name;    // its maker, model and revision
};

enum class BurnerStatus {
  kDone,
  kNotInstalled,  // the burning program is not on the PATH
  kFailed,        // it ran and failed
};

// What the burning program did.
struct BurnerOutcome {
  BurnerStatus status = BurnerStatus::kDone;
  std::string program;  // the program run, for the words of a failure
  int exit_status = 0;  // kFailed: its status, -1 when a signal ended it
  // Its own words of what went wrong, a line each: its error lines, or
  // its last lines when it marks none.
  std::vector<std::string> words;
};

struct WriterScan {
  BurnerOutcome outcome;
  std::vector<CdWriter> writers;
};

struct BurnRequest {
  std::string cd_folder;  // the folder of the cue sheet and its track files
  std::string cue_sheet;  // the cue sheet's name in that folder
  std::string device;
  bool simulate = false;  // the drive goes through the motions, laser off
};

// How far a write has come, in MB of the image.
struct BurnProgress {
  int64_t done_mb = 0;
  int64_t total_mb = 0;
};

using BurnProgressSink = std::function<void(const BurnProgress& progress)>;

class DiscBurner {
 public:
  virtual ~DiscBurner() = default;

  // The writers connected now.
  virtual WriterScan FindWriters() const = 0;
  // Writes the cue sheet's tracks as an audio disc, each sample as the
  // track files hold it, little-endian.
  virtual BurnerOutcome Burn(const BurnRequest& request,
                             const BurnProgressSink& progress) const = 0;
};

}  // namespace rovivar

#endif  // ROVIVAR_BURN_DISC_BURNER_H_
