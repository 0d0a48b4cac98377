// The clip player on Windows: the system's own waveOut, playing the
// samples from memory on the default device.
#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include <string>
#include <vector>

#include "album/album.h"
#include "platform/unicode_win32.h"
#include "player/clip_player.h"

namespace rovivar {
namespace {

std::string WaveOutReason(MMRESULT result) {
  wchar_t text[MAXERRORLENGTH] = {};
  if (waveOutGetErrorTextW(result, text, MAXERRORLENGTH) != MMSYSERR_NOERROR)
    return "waveOut error " + std::to_string(result);
  return Narrow(text);
}

WAVEFORMATEX DiscFormat() {
  WAVEFORMATEX format = {};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = kClipRate;
  format.wBitsPerSample = 8;
  format.nBlockAlign = 1;
  format.nAvgBytesPerSec = kClipRate;
  return format;
}

class WaveOutClipPlayer : public ClipPlayer {
 public:
  ~WaveOutClipPlayer() override { Stop(); }

  std::string Unavailable() const override {
    if (waveOutGetNumDevs() == 0) return "this computer has no sound device";
    WAVEFORMATEX format = DiscFormat();
    const MMRESULT result =
        waveOutOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY);
    return result == MMSYSERR_NOERROR ? std::string() : WaveOutReason(result);
  }

  std::string Play(std::vector<uint8_t> samples) override {
    Stop();
    WAVEFORMATEX format = DiscFormat();
    MMRESULT result =
        waveOutOpen(&out_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL);
    if (result != MMSYSERR_NOERROR) {
      out_ = nullptr;
      return WaveOutReason(result);
    }
    // The device reads the samples while they play: they stay here
    // until Stop.
    samples_ = std::move(samples);
    header_ = {};
    header_.lpData = reinterpret_cast<LPSTR>(samples_.data());
    header_.dwBufferLength = DWORD(samples_.size());
    result = waveOutPrepareHeader(out_, &header_, sizeof header_);
    if (result == MMSYSERR_NOERROR) {
      prepared_ = true;
      result = waveOutWrite(out_, &header_, sizeof header_);
    }
    if (result != MMSYSERR_NOERROR) {
      Stop();
      return WaveOutReason(result);
    }
    return "";
  }

  void Stop() override {
    if (!out_) return;
    // Reset hands the buffer back, so that it can be let go.
    waveOutReset(out_);
    if (prepared_) waveOutUnprepareHeader(out_, &header_, sizeof header_);
    prepared_ = false;
    waveOutClose(out_);
    out_ = nullptr;
    samples_.clear();
  }

 private:
  HWAVEOUT out_ = nullptr;
  WAVEHDR header_ = {};
  bool prepared_ = false;
  std::vector<uint8_t> samples_;
};

}  // namespace

std::unique_ptr<ClipPlayer> MakeWaveOutClipPlayer() {
  return std::make_unique<WaveOutClipPlayer>();
}

}  // namespace rovivar
