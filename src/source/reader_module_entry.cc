// The reader module's one export: the table of its functions, the real
// ones of the cue sheet and disc sources linked into it.
#include "source/reader_module.h"
#include "version.h"

namespace rovivar {

const ReaderFunctions* RovivarReaderFunctions() {
  static constexpr ReaderFunctions kFunctions = {
      ROVIVAR_VERSION, NewCueSheetSource, NewDiscSource, NewTrackSource};
  return &kFunctions;
}

}  // namespace rovivar
