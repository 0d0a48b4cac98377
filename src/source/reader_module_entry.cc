// The reader module's one export: the reader over the sources linked into
// it, made over the program's file system.
#include "platform/module.h"
#include "source/linked_track_reader.h"

extern "C" __attribute__((visibility("default")))
const rovivar::ModuleEntry<rovivar::TrackReader>*
RovivarModule() {
  return rovivar::EntryOf<rovivar::TrackReader, rovivar::LinkedTrackReader>();
}
