// The reader module's one export: the reader over the sources linked into
// it, made over the program's file system.
#include "platform/module.h"
#include "source/linked_track_reader.h"
#include "version.h"

extern "C" __attribute__((visibility("default")))
const rovivar::ModuleEntry<rovivar::TrackReader>*
RovivarModule() {
  static constexpr rovivar::ModuleEntry<rovivar::TrackReader> kEntry = {
      ROVIVAR_BUILD_ID,
      rovivar::MakeOver<rovivar::TrackReader, rovivar::LinkedTrackReader>};
  return &kEntry;
}
