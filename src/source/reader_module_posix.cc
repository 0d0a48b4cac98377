// The reader module opened with the platform's module loader, and the
// sources that call into it, which turn its error values back into the
// FileErrors its sources threw.
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "platform/module.h"
#include "platform/module_error.h"
#include "source/reader_module.h"

namespace rovivar {
namespace {

// The FileError `error` stands for; a failure that names no file is about
// `path`, what the caller named.
FileError ReaderFailure(const std::string& path,
                        const RovivarReaderError& error) {
  return ModuleFailure(error.path[0] != '\0' ? error.path : path, error);
}

class ModuleSource : public TrackSource {
 public:
  ModuleSource(const RovivarReaderCalls& calls, RovivarReaderSource* source)
      : calls_(calls), source_(source), name_(calls.name(source)) {
    const size_t count = calls.track_count(source);
    tracks_.resize(count);
    for (size_t i = 0; i < count; ++i) {
      RovivarTrackEntry in{};
      calls.track(source, i, &in);
      TrackEntry& entry = tracks_[i];
      entry.number = in.number;
      entry.file = in.file;
      entry.offset = in.offset;
      entry.length = in.length;
      entry.name_case_differs = in.name_case_differs != 0;
      entry.fault = TrackFault(in.fault);
      entry.reason = in.reason;
    }
  }
  ~ModuleSource() override { calls_.close(source_); }
  ModuleSource(const ModuleSource&) = delete;
  ModuleSource& operator=(const ModuleSource&) = delete;

  const std::string& name() const override { return name_; }
  const std::vector<TrackEntry>& tracks() const override { return tracks_; }

  TrackPlace ReadInto(size_t i, const TrackRoom& room) override {
    // What `room` throws crosses the module as no room, and is thrown
    // again here.
    struct Room {
      const TrackRoom& room;
      std::exception_ptr failure;
    } context{room, nullptr};
    const RovivarTrackRoom call = [](void* context, size_t size) {
      Room& room = *static_cast<Room*>(context);
      try {
        return room.room(size);
      } catch (...) {
        room.failure = std::current_exception();
        return static_cast<uint8_t*>(nullptr);
      }
    };
    RovivarTrackPlace in{};
    RovivarReaderError error{};
    if (calls_.read(source_, i, call, &context, &in, &error) != 0) {
      if (context.failure) std::rethrow_exception(context.failure);
      throw ReaderFailure(name_, error);
    }
    return {in.start, in.length};
  }

  void Stream(size_t i, const ChunkSink& chunk) override {
    // What the sink threw crosses the module as a stop, and is thrown
    // again here, in place of the module's failure.
    struct Sink {
      const ChunkSink& chunk;
      std::exception_ptr failure;
    } sink{chunk, nullptr};
    const RovivarChunkSink call = [](void* context, const uint8_t* bytes,
                                     size_t size) {
      Sink& sink = *static_cast<Sink*>(context);
      try {
        sink.chunk(bytes, size);
        return 0;
      } catch (...) {
        sink.failure = std::current_exception();
        return 1;
      }
    };
    RovivarReaderError error{};
    if (calls_.stream(source_, i, call, &sink, &error) != 0) {
      if (sink.failure) std::rethrow_exception(sink.failure);
      throw ReaderFailure(name_, error);
    }
  }

  int read_problems() const override { return calls_.read_problems(source_); }

 private:
  const RovivarReaderCalls& calls_;
  RovivarReaderSource* const source_;
  const std::string name_;
  std::vector<TrackEntry> tracks_;
};

using OpenCall = int (*RovivarReaderCalls::*)(const char*,
                                              RovivarReaderSource**,
                                              RovivarReaderError*);

std::unique_ptr<TrackSource> OpenThrough(const RovivarReaderCalls& calls,
                                         OpenCall open,
                                         const std::string& where) {
  RovivarReaderSource* source = nullptr;
  RovivarReaderError error{};
  if ((calls.*open)(where.c_str(), &source, &error) != 0) {
    throw ReaderFailure(where, error);
  }
  // A source that fails to be built here (out of memory) is closed, not
  // left open in the module.
  try {
    return std::make_unique<ModuleSource>(calls, source);
  } catch (...) {
    calls.close(source);
    throw;
  }
}

}  // namespace

std::vector<std::string> ReaderModulePaths(FileSystem& files) {
  return ModulePaths(files, ROVIVAR_READER_MODULE, ROVIVAR_READER_MODULE_DIR);
}

const RovivarReaderCalls& LoadReaderModule(
    FileSystem& files, const std::vector<std::string>& paths) {
  return OpenModuleCalls<RovivarReaderCalls>(files, paths, kReaderModuleEntry,
                                             "reader module", kReaderModuleAbi);
}

ModuleReader::ModuleReader(FileSystem& files, std::vector<std::string> paths)
    : module_(files, std::move(paths), LoadReaderModule) {}

std::unique_ptr<TrackSource> ModuleReader::OpenTrackSource(
    const std::string& where) const {
  return OpenThrough(module_.calls(), &RovivarReaderCalls::open, where);
}

std::unique_ptr<TrackSource> ModuleReader::OpenCueSheet(
    const std::string& cue_path) const {
  return OpenThrough(module_.calls(), &RovivarReaderCalls::open_cue_sheet,
                     cue_path);
}

std::unique_ptr<TrackSource> ModuleReader::OpenDisc(
    const std::string& device) const {
  return OpenThrough(module_.calls(), &RovivarReaderCalls::open_disc, device);
}

}  // namespace rovivar
