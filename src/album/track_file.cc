#include "album/track_file.h"

#include <algorithm>

#include "album/picture_loader.h"
#include "platform/file.h"

namespace rovivar {
namespace {

// In a picture group the marker is the third byte; in every group the
// sample is the last.
constexpr size_t kPictureMarkerByte = 2;
constexpr size_t kSampleByte = 3;

void FillGroups(uint8_t* groups, size_t count, uint8_t marker) {
  for (size_t g = 0; g < count; ++g) {
    std::fill_n(groups + g * kGroupBytes, kGroupBytes - 1, marker);
  }
}

}  // namespace

TrackLayout::TrackLayout() : bytes_(kFramesBytes, 0) {
  for (size_t f = 0; f < kFramesPerTrack; ++f) {
    uint8_t* frame = bytes_.data() + f * kFrameBytes;
    uint8_t* picture = frame + kLeadInBytes;
    uint8_t* lead_out = picture + kPictureGroups * kGroupBytes;
    FillGroups(frame, kLeadInGroups, kLeadInMarker);
    for (size_t j = 0; j < kPictureGroups; ++j) {
      picture[j * kGroupBytes + kPictureMarkerByte] = kPictureMarker;
    }
    FillGroups(lead_out, kLeadOutGroups, kLeadOutMarker);
  }
}

void TrackLayout::PlaceSamples(const SampleBuffer& samples) {
  // Frames follow one another without a gap, so the samples of the whole
  // track sit every fourth byte from byte 3 on.
  uint8_t* slot = bytes_.data() + kSampleByte;
  for (size_t n = 0; n < kTrackSamples; ++n) slot[n * kGroupBytes] = samples[n];
}

void TrackLayout::PlacePicture(const PictureBytes& picture) {
  for (size_t f = 0; f < kFramesPerTrack; ++f) {
    uint8_t* group = bytes_.data() + f * kFrameBytes + kLeadInBytes;
    for (size_t j = 0; j < kPictureGroups; ++j, group += kGroupBytes) {
      group[0] = picture[2 * j];
      group[1] = picture[2 * j + 1];
    }
  }
}

void WriteTrackFile(const std::string& program_folder, int track_index,
                    PictureBytes& picture, const SampleBuffer& samples,
                    TrackLayout& layout) {
  OutputFile file(TrackPath(program_folder, track_index));
  layout.PlaceSamples(samples);
  file.Write(layout.data(), kLeadInBytes);
  LoadPicture(program_folder, track_index, picture);
  layout.PlacePicture(picture);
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
