// An album run's progress in rovivar-cli's words, from the run's events.
#ifndef ROVIVAR_CLI_MAKE_PROGRESS_H_
#define ROVIVAR_CLI_MAKE_PROGRESS_H_

#include "album/album_run.h"
#include "cli/progress_line.h"

namespace rovivar {

class MakeProgress : public RunStatus {
 public:
  explicit MakeProgress(ProgressLine& line) : line_(line) {}

  void Probing(int found) override;
  void ScanFinished(int picture_count) override;
  void TrackBegun(int track_index, int picture_count) override;
  void Finished() override;

 private:
  ProgressLine& line_;
};

}  // namespace rovivar

#endif  // ROVIVAR_CLI_MAKE_PROGRESS_H_
