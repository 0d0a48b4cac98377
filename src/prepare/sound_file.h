// A sound file decoded by libsndfile, which reads it through the file
// layer: a FIFO or a folder is refused as the album run refuses it, and a
// failed read keeps the system's reason.
#ifndef ROVIVAR_PREPARE_SOUND_FILE_H_
#define ROVIVAR_PREPARE_SOUND_FILE_H_

#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "platform/file.h"

namespace rovivar {

class SoundFile {
 public:
  // Opens `path` and reads its header. Throws FileError with the system's
  // reason when the file is not there or cannot be read. A file that
  // libsndfile does not take for sound, an empty one among them, opens
  // with is_sound() false and the reason why.
  explicit SoundFile(const std::string& path);
  ~SoundFile();
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;

  bool is_sound() const { return sound_ != nullptr; }
  const std::string& reason() const { return reason_; }
  // The format, channels, rate and frames of a sound.
  const SF_INFO& info() const { return info_; }

  // Moves to frame `frame` of a sound; throws FileError when that fails.
  void Seek(sf_count_t frame);
  // Reads up to `frames` frames of interleaved samples, -1 to 1 for the
  // integer kinds; fewer only at the end. Throws FileError.
  size_t ReadFrames(float* samples, size_t frames);

 private:
  // Rethrows the file layer's error from within libsndfile's last call,
  // or throws libsndfile's own when it reports one; returns when there is
  // neither, as at the plain end of a sound.
  void ThrowAnyFailure();

  friend struct SoundFileCalls;
  std::string path_;
  InputFile file_;
  uint64_t size_ = 0;
  sf_count_t position_ = 0;
  // An error cannot unwind through libsndfile's C code: it waits here
  // until libsndfile returns.
  std::exception_ptr failure_;
  SF_INFO info_{};
  SNDFILE* sound_ = nullptr;
  std::string reason_;
};

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_SOUND_FILE_H_
