// The clip player over ALSA's PCM interface (libasound). Every desktop's
// sound server takes ALSA's default device; a thread writes the samples.
#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

#include "player/clip_player.h"

namespace rovivar {
namespace {

constexpr unsigned kRate = 44100;
// Short enough that Stop answers at once, long enough that a busy
// machine does not break the sound up.
constexpr unsigned kLatencyMicroseconds = 100000;
constexpr snd_pcm_uframes_t kChunk = kRate / 20;

// An open PCM set to the disc's sound, or why it is not.
struct OpenPcm {
  snd_pcm_t* pcm = nullptr;
  std::string failure;
};

OpenPcm Open(const std::string& device) {
  OpenPcm open;
  int error =
      snd_pcm_open(&open.pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
  if (error < 0) {
    open.pcm = nullptr;
    open.failure = snd_strerror(error);
    return open;
  }
  error = snd_pcm_set_params(open.pcm, SND_PCM_FORMAT_U8,
                             SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1,
                             kLatencyMicroseconds);
  if (error < 0) {
    snd_pcm_close(open.pcm);
    open.pcm = nullptr;
    open.failure = snd_strerror(error);
  }
  return open;
}

class AlsaClipPlayer : public ClipPlayer {
 public:
  explicit AlsaClipPlayer(std::string device) : device_(std::move(device)) {
    OpenPcm probe = Open(device_);
    if (probe.pcm) snd_pcm_close(probe.pcm);
    unavailable_ = probe.failure;
  }
  ~AlsaClipPlayer() override { Stop(); }

  std::string Unavailable() const override { return unavailable_; }

  std::string Play(std::vector<uint8_t> samples) override {
    Stop();
    OpenPcm open = Open(device_);
    if (!open.pcm) return open.failure;
    stop_ = false;
    player_ =
        std::thread(&AlsaClipPlayer::Write, this, open.pcm, std::move(samples));
    return {};
  }

  void Stop() override {
    if (!player_.joinable()) return;
    stop_ = true;
    player_.join();
  }

 private:
  // Writes in chunks, so that a stop is seen within one of them, and lets
  // the device play out what it holds unless stopped.
  void Write(snd_pcm_t* pcm, std::vector<uint8_t> samples) {
    size_t done = 0;
    while (!stop_ && done < samples.size()) {
      const snd_pcm_uframes_t count =
          std::min<snd_pcm_uframes_t>(kChunk, samples.size() - done);
      snd_pcm_sframes_t written = snd_pcm_writei(pcm, &samples[done], count);
      // An underrun or a suspend: recovered, else the clip ends here.
      if (written < 0) written = snd_pcm_recover(pcm, int(written), 1);
      if (written < 0) break;
      done += size_t(written);
    }
    if (stop_) {
      snd_pcm_drop(pcm);
    } else {
      snd_pcm_drain(pcm);
    }
    snd_pcm_close(pcm);
  }

  const std::string device_;
  std::string unavailable_;
  std::atomic<bool> stop_{false};
  std::thread player_;
};

// ALSA writes its own lines to standard error for a device that does not
// open; the player's callers tell why in their own words.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<ClipPlayer> MakeAlsaClipPlayer(const std::string& device) {
  snd_lib_error_set_handler(Quiet);
  return std::make_unique<AlsaClipPlayer>(device);
}

}  // namespace rovivar
