// The track sources as check, extract and preview call them in
// rovivar-cli: each a call into the reader module, which is opened the
// first time one is called. A module that does not load fails the call
// that needed it.
#include "source/reader_module.h"

namespace rovivar {
namespace {

// After a failure the next call tries again, and fails the same way.
const ReaderFunctions& Reader() {
  static const ReaderFunctions& functions =
      LoadReaderModule(ReaderModulePaths());
  return functions;
}

}  // namespace

std::unique_ptr<TrackSource> OpenCueSheet(const std::string& cue_path) {
  return Reader().open_cue_sheet(cue_path);
}

std::unique_ptr<TrackSource> OpenDisc(const std::string& device) {
  return Reader().open_disc(device);
}

std::unique_ptr<TrackSource> OpenTrackSource(const std::string& where) {
  return Reader().open_track_source(where);
}

}  // namespace rovivar
