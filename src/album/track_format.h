// The track format, which the writer lays out and the decoder reads
// back: 60 frames that each carry the whole picture between two runs of
// marker bytes, a sound sample in every fourth byte, then a zero tail.
#ifndef ROVIVAR_ALBUM_TRACK_FORMAT_H_
#define ROVIVAR_ALBUM_TRACK_FORMAT_H_

#include <cstddef>
#include <cstdint>

#include "album/album.h"

namespace rovivar {

// A frame is groups of 4 bytes, the fourth byte of each a sample.
constexpr size_t kGroupBytes = 4;
constexpr size_t kLeadInGroups = 670;
constexpr size_t kPictureGroups = kPictureSize / 2;
constexpr size_t kLeadOutGroups = 670;
constexpr size_t kFrameGroups = kLeadInGroups + kPictureGroups + kLeadOutGroups;
constexpr size_t kFrameBytes = kFrameGroups * kGroupBytes;
constexpr size_t kLeadInBytes = kLeadInGroups * kGroupBytes;
constexpr size_t kFramesPerTrack = 60;
constexpr size_t kFramesBytes = kFramesPerTrack * kFrameBytes;
constexpr size_t kZeroTailBytes = 81'620;
constexpr size_t kTrackBytes = kFramesBytes + kZeroTailBytes;

constexpr uint8_t kLeadInMarker = 0xE1;
constexpr uint8_t kPictureMarker = 0x5A;
constexpr uint8_t kLeadOutMarker = 0xD2;

static_assert(kFrameBytes == 11'760);
static_assert(kTrackBytes == 787'220);
static_assert(kFramesPerTrack * kFrameGroups == kTrackSamples);

}  // namespace rovivar

#endif  // ROVIVAR_ALBUM_TRACK_FORMAT_H_
