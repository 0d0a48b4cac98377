// The disc burner that runs cdrdao, the CD writing program Debian packages
// (apt install cdrdao), as a child process.
#ifndef ROVIVAR_BURN_CDRDAO_BURNER_H_
#define ROVIVAR_BURN_CDRDAO_BURNER_H_

#include <optional>
#include <string>
#include <vector>

#include "burn/disc_burner.h"

namespace rovivar {

class CdrdaoBurner : public DiscBurner {
 public:
  WriterScan FindWriters() const override;
  BurnerOutcome Burn(const BurnRequest& request,
                     const BurnProgressSink& progress) const override;
};

// The command a burn runs, the program first. cdrdao reads a cue sheet's
// BINARY files as big-endian; --swap has it take them as the track files
// hold their samples, little-endian.
std::vector<std::string> CdrdaoWriteCommand(const BurnRequest& request);

// The drive a line of `cdrdao scanbus` names ("/dev/sr0 : MAKER, MODEL,
// REV"), or none for its other lines.
std::optional<CdWriter> ScannedWriter(const std::string& line);

// The count in a line of cdrdao's progress ("Wrote 12 of 302 MB ..."), or
// none for its other lines.
std::optional<BurnProgress> WriteProgress(const std::string& line);

}  // namespace rovivar

#endif  // ROVIVAR_BURN_CDRDAO_BURNER_H_
