// The reader module: the cue sheet and disc sources with libcue and
// libcdio-paranoia, built as one shared module that rovivar-cli opens the
// first time a command reads a cue sheet or a drive, so that make, which
// reads neither, starts without those libraries. Between the module and
// the program pass only C data and an error value, never a C++ type or
// exception; the ABI number says which layout of them a module speaks.
#ifndef ROVIVAR_SOURCE_READER_MODULE_H_
#define ROVIVAR_SOURCE_READER_MODULE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/module.h"
#include "source/track_source.h"

extern "C" {

// Raised with every change to what follows.
constexpr uint32_t kReaderModuleAbi = 1;

// A failure: its FileError's kind, path (empty when the failure was not
// about a file, the caller's own then) and reason. Texts are cut to the
// space they have.
struct RovivarReaderError {
  int kind;
  char path[4096];
  char reason[512];
};

// A source opened in the module, until it is closed.
struct RovivarReaderSource;

// TrackEntry, field by field; fault is a TrackFault. The texts belong to
// the source and last as long as it stays open.
struct RovivarTrackEntry {
  int number;
  const char* file;
  uint64_t offset;
  uint64_t length;
  int name_case_differs;
  int fault;
  const char* reason;
};

// TrackPlace: where the track lies in the bytes read into the caller's
// memory.
struct RovivarTrackPlace {
  size_t start;
  size_t length;
};

// Asked by a read for room for `size` bytes; null when there is none.
typedef uint8_t* (*RovivarTrackRoom)(void* context, size_t size);
// Handed each chunk of a streamed track; nonzero stops the stream, which
// then fails.
typedef int (*RovivarChunkSink)(void* context, const uint8_t* bytes,
                                size_t size);

// The calls that can fail return 0 when done, else nonzero with `error`
// set.
struct RovivarReaderCalls {
  uint32_t abi;
  // NewTrackSource, NewCueSheetSource and NewDiscSource.
  int (*open)(const char* where, RovivarReaderSource** source,
              RovivarReaderError* error);
  int (*open_cue_sheet)(const char* cue_path, RovivarReaderSource** source,
                        RovivarReaderError* error);
  int (*open_disc)(const char* device, RovivarReaderSource** source,
                   RovivarReaderError* error);
  const char* (*name)(const RovivarReaderSource* source);
  size_t (*track_count)(const RovivarReaderSource* source);
  void (*track)(const RovivarReaderSource* source, size_t i,
                RovivarTrackEntry* entry);
  int (*read)(RovivarReaderSource* source, size_t i, RovivarTrackRoom room,
              void* context, RovivarTrackPlace* read,
              RovivarReaderError* error);
  int (*stream)(RovivarReaderSource* source, size_t i, RovivarChunkSink sink,
                void* context, RovivarReaderError* error);
  int (*read_problems)(const RovivarReaderSource* source);
  void (*close)(RovivarReaderSource* source);
};

// The module's one export, looked up by its name.
__attribute__((visibility("default"))) const RovivarReaderCalls*
RovivarReaderModule(void);

}  // extern "C"

namespace rovivar {

class FileSystem;

constexpr char kReaderModuleEntry[] = "RovivarReaderModule";

// Where rovivar-cli looks for the module: beside its own executable (a
// build folder), then where the package installs it.
std::vector<std::string> ReaderModulePaths(FileSystem& files);

// Opens the first of `paths` that is there, else the last, and returns its
// calls. Throws FileError(path, reason) when it does not load, lacks its
// entry or speaks another ABI.
const RovivarReaderCalls& LoadReaderModule(
    FileSystem& files, const std::vector<std::string>& paths);

// The track sources of the module at `paths`, which is opened at the
// first call; a module that does not load fails that call, and the next
// one tries again. Each opens as NewTrackSource, NewCueSheetSource and
// NewDiscSource do in the module, and throws the same FileErrors.
class ModuleReader {
 public:
  ModuleReader(FileSystem& files, std::vector<std::string> paths);

  std::unique_ptr<TrackSource> OpenTrackSource(const std::string& where) const;
  std::unique_ptr<TrackSource> OpenCueSheet(const std::string& cue_path) const;
  std::unique_ptr<TrackSource> OpenDisc(const std::string& device) const;

 private:
  const ModuleOnFirstUse<RovivarReaderCalls> module_;
};

}  // namespace rovivar

#endif  // ROVIVAR_SOURCE_READER_MODULE_H_
