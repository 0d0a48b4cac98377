// The reader module's one export: the cue sheet and disc sources linked
// into it, as C functions over an opaque handle that turn every failure
// into an error value.
#include <memory>
#include <new>

#include "platform/file_system.h"
#include "platform/module_error.h"
#include "source/reader_module.h"

struct RovivarReaderSource {
  std::unique_ptr<rovivar::TrackSource> source;
};

namespace rovivar {
namespace {

// Runs `call` as GuardedCall does, and keeps the failing file's path too:
// a source's failure names the file it was about, which may be another
// than the one the caller named.
template <typename Call>
int Guarded(RovivarReaderError* error, Call call) {
  error->path[0] = '\0';
  return GuardedCall(error, [&] {
    try {
      call();
    } catch (const FileError& failure) {
      CopyText(error->path, failure.path());
      throw;
    }
  });
}

// The caller's sink asked to stop; what it failed with is the caller's.
struct SinkStopped : std::exception {
  const char* what() const noexcept override { return "stopped"; }
};

template <typename Open>
int OpenWith(Open open, const char* where, RovivarReaderSource** source,
             RovivarReaderError* error) {
  return Guarded(error,
                 [&] { *source = new RovivarReaderSource{open(where)}; });
}

int Open(const char* where, RovivarReaderSource** source,
         RovivarReaderError* error) {
  return OpenWith(
      [](const char* where) {
        return NewTrackSource(PlatformFileSystem(), where);
      },
      where, source, error);
}

int OpenCue(const char* cue_path, RovivarReaderSource** source,
            RovivarReaderError* error) {
  return OpenWith(
      [](const char* cue_path) {
        return NewCueSheetSource(PlatformFileSystem(), cue_path);
      },
      cue_path, source, error);
}

int OpenDrive(const char* device, RovivarReaderSource** source,
              RovivarReaderError* error) {
  return OpenWith(
      [](const char* device) {
        return NewDiscSource(PlatformFileSystem(), device);
      },
      device, source, error);
}

const char* Name(const RovivarReaderSource* source) {
  return source->source->name().c_str();
}

size_t TrackCount(const RovivarReaderSource* source) {
  return source->source->tracks().size();
}

void Track(const RovivarReaderSource* source, size_t i,
           RovivarTrackEntry* out) {
  const TrackEntry& entry = source->source->tracks().at(i);
  out->number = entry.number;
  out->file = entry.file.c_str();
  out->offset = entry.offset;
  out->length = entry.length;
  out->name_case_differs = entry.name_case_differs;
  out->fault = int(entry.fault);
  out->reason = entry.reason.c_str();
}

int Read(RovivarReaderSource* source, size_t i, RovivarTrackRoom room,
         void* context, RovivarTrackPlace* out, RovivarReaderError* error) {
  return Guarded(error, [&] {
    const TrackPlace place = source->source->ReadInto(i, [&](size_t size) {
      uint8_t* bytes = room(context, size);
      if (!bytes) throw std::bad_alloc();
      return bytes;
    });
    out->start = place.start;
    out->length = place.length;
  });
}

int Stream(RovivarReaderSource* source, size_t i, RovivarChunkSink sink,
           void* context, RovivarReaderError* error) {
  return Guarded(error, [&] {
    source->source->Stream(i, [&](const uint8_t* bytes, size_t size) {
      if (sink(context, bytes, size) != 0) throw SinkStopped();
    });
  });
}

int ReadProblems(const RovivarReaderSource* source) {
  return source->source->read_problems();
}

void Close(RovivarReaderSource* source) { delete source; }

}  // namespace
}  // namespace rovivar

const RovivarReaderCalls* RovivarReaderModule(void) {
  static constexpr RovivarReaderCalls kCalls = {
      kReaderModuleAbi,      rovivar::Open, rovivar::OpenCue,
      rovivar::OpenDrive,    rovivar::Name, rovivar::TrackCount,
      rovivar::Track,        rovivar::Read, rovivar::Stream,
      rovivar::ReadProblems, rovivar::Close};
  return &kCalls;
}
