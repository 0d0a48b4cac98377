// A disc's tracks, read through libcdio (a drive, or an image as a drive
// reads it) with libcdio-paranoia's checked, corrected reads. The only
// file that calls libcdio.
#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/file.h"
#include "platform/file_system.h"
#include "source/span_source.h"
#include "source/track_source.h"

namespace rovivar {
namespace {

// Messages on one line, for a FileError's reason.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// libcdio prints its warnings to stderr unless told otherwise. While a
// disc source works they are kept instead, and the first, closest to the
// cause, gives the reason for a failure ("init failed" comes after).
thread_local std::string* kept_message = nullptr;

void KeepMessage(cdio_log_level_t level, const char message[]) {
  if (level >= CDIO_LOG_WARN && kept_message && kept_message->empty()) {
    *kept_message = message;
  }
}

// Our words first, then the library's, which tell an expert more.
std::string WithLibraryWords(const std::string& ours,
                             const std::string& library) {
  return library.empty() ? ours : ours + " (" + library + ")";
}

class LibcdioLog {
 public:
  LibcdioLog()
      : previous_(cdio_log_set_handler(KeepMessage)), outer_(kept_message) {
    kept_message = &first_;
  }
  ~LibcdioLog() {
    kept_message = outer_;
    cdio_log_set_handler(previous_);
  }
  LibcdioLog(const LibcdioLog&) = delete;
  LibcdioLog& operator=(const LibcdioLog&) = delete;

  // `ours`, and the first warning on one line after it when there was one.
  std::string Reason(const std::string& ours) const {
    return WithLibraryWords(ours, OneLine(first_));
  }

 private:
  cdio_log_handler_t previous_;
  std::string* outer_;
  std::string first_;
};

// `ours`, then what the drive layer logged as errors since last asked,
// else what libcdio first warned of.
std::string DriveErrors(cdrom_drive_t* drive, const LibcdioLog& log,
                        const std::string& ours) {
  char* errors = cdio_cddap_errors(drive);
  const std::string text = OneLine(errors ? errors : "");
  cdio_cddap_free_messages(errors);
  return text.empty() ? log.Reason(ours) : WithLibraryWords(ours, text);
}

// The paranoia callback has no user pointer: reads count into what this
// points at while they run.
thread_local int* counted_problems = nullptr;

class Counting {
 public:
  explicit Counting(int* problems) { counted_problems = problems; }
  ~Counting() { counted_problems = nullptr; }
  Counting(const Counting&) = delete;
  Counting& operator=(const Counting&) = delete;
};

void CountProblem(long, paranoia_cb_mode_t mode) {
  switch (mode) {
    case PARANOIA_CB_READERR:
    case PARANOIA_CB_SKIP:
    case PARANOIA_CB_SCRATCH:
    case PARANOIA_CB_REPAIR:
    case PARANOIA_CB_FIXUP_DROPPED:
    case PARANOIA_CB_FIXUP_DUPED:
      if (counted_problems) ++*counted_problems;
      break;
    default:  // verifying and overlapping reads are the normal course
      break;
  }
}

struct DriveCloser {
  void operator()(cdrom_drive_t* drive) const { cdio_cddap_close(drive); }
};
struct ParanoiaFreer {
  void operator()(cdrom_paranoia_t* paranoia) const {
    cdio_paranoia_free(paranoia);
  }
};
using DrivePointer = std::unique_ptr<cdrom_drive_t, DriveCloser>;
using ParanoiaPointer = std::unique_ptr<cdrom_paranoia_t, ParanoiaFreer>;

class DiscSource : public SpanSource {
 public:
  DiscSource(std::string device, std::vector<TrackEntry> tracks,
             uint64_t disc_bytes, DrivePointer drive)
      : SpanSource(std::move(device), std::move(tracks)),
        disc_bytes_(disc_bytes),
        drive_(std::move(drive)),
        paranoia_(cdio_paranoia_init(drive_.get())) {
    // Full checking, but a sector that will not read after the retries is
    // skipped and counted rather than retried for ever.
    cdio_paranoia_modeset(paranoia_.get(),
                          PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
  }

 protected:
  uint64_t RunSize(size_t) const override { return disc_bytes_; }

  void ReadRun(size_t, uint64_t offset, uint8_t* bytes, size_t size) override {
    LibcdioLog log;
    Counting counting(&problems_);
    lsn_t sector = static_cast<lsn_t>(offset / kSectorBytes);
    size_t skip = offset % kSectorBytes;
    if (sector != next_sector_) {
      cdio_paranoia_seek(paranoia_.get(), sector, SEEK_SET);
    }
    while (size > 0) {
      const int16_t* samples =
          cdio_paranoia_read(paranoia_.get(), CountProblem);
      if (!samples) {
        next_sector_ = -1;
        throw FileError(name(), DriveErrors(drive_.get(), log,
                                            "sector " + std::to_string(sector) +
                                                " does not read"));
      }
      next_sector_ = ++sector;
      // Samples come in the machine's byte order; a disc's are little
      // endian, as the track files hold them.
      uint8_t sector_bytes[kSectorBytes];
      for (size_t k = 0; k < kSectorBytes / 2; ++k) {
        const auto sample = static_cast<uint16_t>(samples[k]);
        sector_bytes[2 * k] = static_cast<uint8_t>(sample & 0xFF);
        sector_bytes[2 * k + 1] = static_cast<uint8_t>(sample >> 8);
      }
      const size_t part = std::min(size, kSectorBytes - skip);
      std::memcpy(bytes, sector_bytes + skip, part);
      bytes += part;
      size -= part;
      skip = 0;
    }
  }

 private:
  uint64_t disc_bytes_;  // up to the lead-out
  DrivePointer drive_;
  ParanoiaPointer paranoia_;
  lsn_t next_sector_ = -1;  // where paranoia reads on without a seek
};

// A track runs to the next one's pregap (INDEX 00) where the disc tells
// it, else to the next one's start; the last to the lead-out.
std::vector<TrackEntry> TableOfContents(const std::string& device, CdIo_t* cdio,
                                        lsn_t* lead_out) {
  const track_t first = cdio_get_first_track_num(cdio);
  const track_t count = cdio_get_num_tracks(cdio);
  *lead_out = cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK);
  std::vector<TrackEntry> tracks;
  for (int t = first; t < first + count; ++t) {
    const lsn_t start = cdio_get_track_lsn(cdio, static_cast<track_t>(t));
    lsn_t end = *lead_out;
    if (t + 1 < first + count) {
      end = cdio_get_track_lsn(cdio, static_cast<track_t>(t + 1));
      const lsn_t pregap =
          cdio_get_track_pregap_lsn(cdio, static_cast<track_t>(t + 1));
      if (pregap != CDIO_INVALID_LSN && pregap >= start && pregap < end) {
        end = pregap;
      }
    }
    if (start < 0 || end < start || *lead_out < end) {
      throw FileError(device, "the table of contents is out of order");
    }
    TrackEntry track;
    track.number = t;
    track.file = device;
    track.offset = static_cast<uint64_t>(start) * kSectorBytes;
    track.length = static_cast<uint64_t>(end - start) * kSectorBytes;
    if (cdio_get_track_format(cdio, static_cast<track_t>(t)) !=
        TRACK_FORMAT_AUDIO) {
      track.fault = TrackFault::kDataTrack;
      track.reason =
          "track " + std::to_string(t) + " is a data track, not audio";
    }
    tracks.push_back(std::move(track));
  }
  return tracks;
}

}  // namespace

std::unique_ptr<TrackSource> NewDiscSource(FileSystem& files,
                                           const std::string& device) {
  const FileStatus status = files.Probe(device);
  if (status.type == FileType::kMissing) {
    throw FileError(device, status.reason, FileError::Kind::kNotThere);
  }
  if (status.type == FileType::kUnknown) {
    throw FileError(device, status.reason, FileError::Kind::kNotRead);
  }
  LibcdioLog log;
  CdIo_t* cdio = cdio_open(device.c_str(), DRIVER_UNKNOWN);
  if (!cdio) throw FileError(device, log.Reason("not a disc or a disc image"));
  DrivePointer drive(
      cdio_cddap_identify_cdio(cdio, CDDA_MESSAGE_FORGETIT, nullptr));
  if (!drive) {
    cdio_destroy(cdio);
    throw FileError(device, log.Reason("not a drive that reads audio"));
  }
  cdio_cddap_verbose_set(drive.get(), CDDA_MESSAGE_LOGIT,
                         CDDA_MESSAGE_FORGETIT);
  // Audio on a disc is little endian. Left unknown, the drive layer
  // guesses the order from the audio itself, and these tracks, which are
  // no music, lead it to swap every pair of bytes.
  drive->bigendianp = 0;
  if (cdio_cddap_open(drive.get()) != 0) {
    throw FileError(device,
                    DriveErrors(drive.get(), log, "holds no audio that reads"));
  }
  lsn_t lead_out = 0;
  std::vector<TrackEntry> tracks = TableOfContents(device, cdio, &lead_out);
  return std::make_unique<DiscSource>(
      device, std::move(tracks), static_cast<uint64_t>(lead_out) * kSectorBytes,
      std::move(drive));
}

}  // namespace rovivar
