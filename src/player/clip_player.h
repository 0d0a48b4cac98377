// Plays a clip as the disc plays it, on the system's sound device. Only
// the album window plays sound, so its main makes one and hands it in.
// One implementation per platform's sound system.
#ifndef ROVIVAR_PLAYER_CLIP_PLAYER_H_
#define ROVIVAR_PLAYER_CLIP_PLAYER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rovivar {

class ClipPlayer {
 public:
  virtual ~ClipPlayer() = default;
  // Why nothing can be played (no sound device, in the system's words);
  // empty when it can.
  virtual std::string Unavailable() const = 0;
  // Starts playing 8-bit unsigned mono samples at 44,100 Hz, stopping
  // whatever plays, and returns at once; why it does not play, empty when
  // it does.
  virtual std::string Play(std::vector<uint8_t> samples) = 0;
  // Stops at once; nothing when nothing plays.
  virtual void Stop() = 0;
};

// The player of ALSA's PCM `device` ("default": the desktop's sound
// server).
std::unique_ptr<ClipPlayer> MakeAlsaClipPlayer(const std::string& device);

// The player of Windows' default sound device, through waveOut.
std::unique_ptr<ClipPlayer> MakeWaveOutClipPlayer();

}  // namespace rovivar

#endif  // ROVIVAR_PLAYER_CLIP_PLAYER_H_
