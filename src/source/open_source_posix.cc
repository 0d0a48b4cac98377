// The track sources as check, extract and preview call them in
// rovivar-cli: the reader module's, where ReaderModulePaths() finds it,
// opened the first time one is called. A module that does not load fails
// the call that needed it.
#include "source/reader_module.h"
#include "source/track_source.h"

namespace rovivar {
namespace {

const ModuleReader& Reader() {
  static const ModuleReader reader(ReaderModulePaths());
  return reader;
}

}  // namespace

std::unique_ptr<TrackSource> OpenCueSheet(const std::string& cue_path) {
  return Reader().OpenCueSheet(cue_path);
}

std::unique_ptr<TrackSource> OpenDisc(const std::string& device) {
  return Reader().OpenDisc(device);
}

std::unique_ptr<TrackSource> OpenTrackSource(const std::string& where) {
  return Reader().OpenTrackSource(where);
}

}  // namespace rovivar
