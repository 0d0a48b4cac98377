#include "album/track_file.h"

#include "album/picture_loader.h"
#include "platform/file.h"

namespace rovivar {
namespace {

// Lays out `count` groups of three marker bytes and a sample each. Each
// group's sample is read before its bytes are stored, so that the
// compiler may store the group as one word.
uint8_t* MarkerGroups(uint8_t* out, size_t count, uint8_t marker,
                      const uint8_t*& sample) {
  for (size_t g = 0; g < count; ++g, out += kGroupBytes) {
    const uint8_t s = *sample++;
    out[0] = marker;
    out[1] = marker;
    out[2] = marker;
    out[3] = s;
  }
  return out;
}

}  // namespace

TrackLayout::TrackLayout() : bytes_(kFramesBytes, 0) {}

void TrackLayout::LayOutLeadIn(const SampleBuffer& samples) {
  const uint8_t* sample = samples.data();
  MarkerGroups(bytes_.data(), kLeadInGroups, kLeadInMarker, sample);
}

void TrackLayout::LayOutFrames(const PictureBytes& picture,
                               const SampleBuffer& samples) {
  uint8_t* out = bytes_.data();
  const uint8_t* sample = samples.data();
  for (size_t f = 0; f < kFramesPerTrack; ++f) {
    out = MarkerGroups(out, kLeadInGroups, kLeadInMarker, sample);
    for (size_t j = 0; j < kPictureGroups; ++j, out += kGroupBytes) {
      const uint8_t left = picture[2 * j], right = picture[2 * j + 1];
      const uint8_t s = *sample++;
      out[0] = left;
      out[1] = right;
      out[2] = kPictureMarker;
      out[3] = s;
    }
    out = MarkerGroups(out, kLeadOutGroups, kLeadOutMarker, sample);
  }
}

void WriteTrackFile(const std::string& program_folder, int track_index,
                    PictureBytes& picture, const SampleBuffer& samples,
                    TrackLayout& layout) {
  OutputFile file(TrackPath(program_folder, track_index));
  layout.LayOutLeadIn(samples);
  file.Write(layout.data(), kLeadInBytes);
  LoadPicture(program_folder, track_index, picture);
  layout.LayOutFrames(picture, samples);
  file.Write(layout.data() + kLeadInBytes, kFramesBytes - kLeadInBytes);
  file.SetSize(kTrackBytes);
  file.Close();
}

int32_t FillerSize(int last_index) {
  return 315'000'000 - static_cast<int32_t>(last_index) * 769'000;
}

void WriteFillerTrack(const std::string& program_folder, int index,
                      int last_index) {
  OutputFile file(TrackPath(program_folder, index));
  file.SetSize(static_cast<uint64_t>(FillerSize(last_index)));
  file.Close();
}

}  // namespace rovivar
