// A burned disc read back and held against the image it was burned from:
// whether each picture track gives back exactly the image's picture and
// sound, as the player will show and play them.
#ifndef ROVIVAR_BURN_DISC_VERIFY_H_
#define ROVIVAR_BURN_DISC_VERIFY_H_

#include <cstddef>
#include <string>
#include <vector>

#include "source/track_readback.h"
#include "source/track_source.h"

namespace rovivar {

enum class TrackMatch {
  kSame,
  kMissing,         // the disc has no such track
  kDamaged,         // the disc's track is not read back exactly: `disc`
  kImageUnusable,   // the image's own track gives none: `image.problem`
  kPictureDiffers,  // and maybe the sound too
  kSoundDiffers,    // the picture is the image's, `samples_differing` not
};

struct TrackVerdict {
  size_t index = 0;  // the track's place, Files/index.bmp in the album
  TrackMatch match = TrackMatch::kSame;
  size_t samples_differing = 0;
  TrackReport image;
  TrackReport disc;  // as read, when the disc has the track
};

struct DiscVerdict {
  // One for each picture track of the image, in order.
  std::vector<TrackVerdict> tracks;
  // The disc's tracks, the filler counted, and the image's.
  size_t disc_tracks = 0;
  size_t image_tracks = 0;
};

// Reads `image` and then `disc` whole but for their fillers. Throws the
// FileError of a source that fails as a whole.
DiscVerdict VerifyDisc(TrackSource& image, TrackSource& disc);

// True when every track is kSame and the disc has as many as the image.
bool DiscIsTheImage(const DiscVerdict& verdict);

}  // namespace rovivar

#endif  // ROVIVAR_BURN_DISC_VERIFY_H_
