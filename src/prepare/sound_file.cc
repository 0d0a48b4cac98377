/*
 * Lets libsndfile decode a sound through callbacks that read an InputFile and keep their own
 * position. The constructor measures the file and hands `this` to libsndfile, so the object must
 * stay at one address while the handle is open. A FileError caught in the read callback is parked
 * in the object and rethrown once libsndfile has returned.
 */
#include "prepare/sound_file.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace rovivar {

// libsndfile's virtual I/O over the file layer.
struct SoundFileCalls {
  static SoundFile& Of(void* user) { return *static_cast<SoundFile*>(user); }

  static sf_count_t Length(void* user) { return sf_count_t(Of(user).size_); }

  static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    SoundFile& f = Of(user);
    const sf_count_t base = whence == SEEK_CUR   ? f.position_
                            : whence == SEEK_END ? sf_count_t(f.size_)
                                                 : 0;
    // Refuses a target before the start and leaves the position as it was: at position 100, an
    // offset of -101 gives -1.
    if (offset < -base) return -1;
    f.position_ = base + offset;
    return f.position_;
  }

  static sf_count_t Read(void* bytes, sf_count_t count, void* user) {
    SoundFile& f = Of(user);
    try {
      const size_t n = f.file_.ReadAt(
          uint64_t(f.position_), static_cast<uint8_t*>(bytes), size_t(count));
      f.position_ += sf_count_t(n);
      return sf_count_t(n);
    } catch (const FileError&) {
      // The 0 looks like the end of the file to libsndfile; only the parked error tells the two
      // apart.
      f.failure_ = std::current_exception();
      return 0;
    }
  }

  static sf_count_t Tell(void* user) { return Of(user).position_; }
};

namespace {

// libsndfile keeps the reason a file did not open in one place for the
// whole process: opens wait for each other, so that each reads its own.
std::mutex& OpenLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

SoundFile::SoundFile(const std::string& path) : path_(path), file_(path) {
  std::error_code error;
  size_ = std::filesystem::file_size(path, error);
  if (error) throw FileError(path, error.message());
  if (size_ == 0) {
    reason_ = "The file is empty";
    return;
  }
  SF_VIRTUAL_IO io{SoundFileCalls::Length, SoundFileCalls::Seek,
                   SoundFileCalls::Read, nullptr, SoundFileCalls::Tell};
  {
    std::lock_guard<std::mutex> hold(OpenLock());
    sound_ = sf_open_virtual(&io, SFM_READ, &info_, this);
    if (!sound_) reason_ = sf_strerror(nullptr);
  }
  // Checked even when the open gave a handle or a reason, so that a failed read does not pass for
  // a file that is no sound. A constructor that throws gets no destructor call, hence the close by
  // hand.
  if (failure_) {
    if (sound_) sf_close(sound_);
    std::rethrow_exception(failure_);
  }
}

SoundFile::~SoundFile() {
  if (sound_) sf_close(sound_);
}

void SoundFile::Seek(sf_count_t frame) {
  if (sf_seek(sound_, frame, SEEK_SET) >= 0) return;
  ThrowAnyFailure();
  throw FileError(path_, "Cannot seek to frame " + std::to_string(frame));
}

size_t SoundFile::ReadFrames(float* samples, size_t frames) {
  const sf_count_t n = sf_readf_float(sound_, samples, sf_count_t(frames));
  if (size_t(n) < frames) ThrowAnyFailure();
  return size_t(n);
}

void SoundFile::ThrowAnyFailure() {
  if (failure_) std::rethrow_exception(failure_);
  if (sf_error(sound_) != SF_ERR_NO_ERROR) {
    throw FileError(path_, sf_strerror(sound_));
  }
}

}  // namespace rovivar
