// The clip files of an album's Files folder: 8-bit unsigned mono PCM waves
// at 44,100 samples a second behind the canonical 44-byte header.
#ifndef ROVIVAR_FILES_CLIP_WAVE_H_
#define ROVIVAR_FILES_CLIP_WAVE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "album/album.h"
#include "sound/wave_format.h"

namespace rovivar {

// The canonical header: the RIFF header, the plain "fmt " chunk and the
// "data" chunk's head.
constexpr size_t kClipHeaderBytes = kCanonicalHeaderBytes;

// The album takes a clip's bytes from the file's first one, header
// included, so only this many samples after the header reach a track.
constexpr size_t kClipSamples = kTrackSamples - kClipHeaderBytes;

// The wave file of `samples`, 128 the silence: the header, then the
// samples as they are. Any count is written; clips for an album hold at
// most kClipSamples.
std::vector<uint8_t> EncodeClipWave(const std::vector<uint8_t>& samples);

}  // namespace rovivar

#endif  // ROVIVAR_FILES_CLIP_WAVE_H_
