// Spreads a grey picture's tones over the range the disc's 16 levels show,
// before they are reduced to the levels.
#ifndef ROVIVAR_PICTURES_PICTURE_TONE_H_
#define ROVIVAR_PICTURES_PICTURE_TONE_H_

#include <cstddef>
#include <cstdint>

#include "pictures/picture_levels.h"

namespace rovivar {

enum class Tone {
  // The picture's 1st to 99th percentile of brightness stretched towards
  // the whole range, the more the wider it already spreads: a picture of
  // some contrast uses every level, a nearly flat one stays nearly flat.
  // The stretch keeps the picture's key: it is about the median grey,
  // which moves by one level at most, and a side is stretched less
  // where its percentile would pass the darkest or brightest level.
  kGentle,
  // The 1st to 99th percentile stretched over the whole range, however
  // narrow: a dull or hazy photo uses every level, and the faint noise of
  // a flat one does too.
  kFull,
  // The brightness as it is.
  kNone,
};

// A picture whose percentiles meet stays as it is.
void ApplyTone(Tone tone, GreyPicture& grey);

// The same for `count` greys of any picture.
void ApplyTone(Tone tone, uint8_t* grey, size_t count);

}  // namespace rovivar

#endif  // ROVIVAR_PICTURES_PICTURE_TONE_H_
