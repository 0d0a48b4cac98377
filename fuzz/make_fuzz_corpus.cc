// make_fuzz_corpus FOLDER: writes the fuzz targets' starting inputs, made
// by the project: bitmaps of the accepted and the rejected kinds, clips,
// small album layouts, cue sheets, and photos as bitmaps, in
// FOLDER/<target>/.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "album/cue_sheet.h"
#include "album/track_decoder.h"
#include "album/track_file.h"
#include "example_files.h"
#include "one_file_image.h"
#include "photo_bitmaps.h"

namespace fs = std::filesystem;
using rovivar::BitmapRecipe;
using rovivar::EncodeBitmap;

namespace {

// The track decoder's inputs: a header (flags, two 16-bit numbers; see
// track_decoder_fuzzer.cc), then a track file as make writes it, the same
// track read back 588 sample frames late with the bytes around it, and a
// picture with samples to lay out.
void WriteTrackInputs(const fs::path& folder) {
  const auto header = [](uint8_t flags, uint16_t first, uint16_t second) {
    return std::vector<uint8_t>{flags, uint8_t(first), uint8_t(first >> 8),
                                uint8_t(second), uint8_t(second >> 8)};
  };
  rovivar::PictureBytes picture;
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint8_t(i * 7);
  rovivar::SampleBuffer samples;
  samples.fill(rovivar::kSilence);
  const std::vector<uint8_t> tone = rovivar::SineTone(440, 1);
  std::copy(tone.begin(), tone.end(), samples.begin());
  rovivar::TrackLayout layout;
  layout.LayOutFrames(picture, samples);

  std::vector<uint8_t> file = header(0, 0, 0);
  file.insert(file.end(), layout.data(), layout.data() + rovivar::kFramesBytes);
  file.resize(file.size() + rovivar::kZeroTailBytes, 0);
  rovivar::WriteBytes(folder / "track-file", file);

  constexpr uint16_t kMargin = rovivar::kTrackMarginBytes;
  constexpr size_t kLate = 588 * rovivar::kSampleFrameBytes;
  std::vector<uint8_t> read_back = header(1, kMargin, kMargin);
  const size_t start = read_back.size() + kMargin;
  read_back.resize(start + kLate, 0);
  read_back.insert(read_back.end(), layout.data(),
                   layout.data() + rovivar::kFramesBytes);
  read_back.resize(start + rovivar::kPaddedTrackBytes + kMargin, 0);
  rovivar::WriteBytes(folder / "read-back-late", read_back);

  std::vector<uint8_t> laid_out = header(2, 588, 0);
  laid_out.insert(laid_out.end(), picture.begin(), picture.end());
  laid_out.insert(laid_out.end(), tone.begin(), tone.begin() + 1000);
  rovivar::WriteBytes(folder / "laid-out", laid_out);
}

// The cue sheet reader's inputs: the sheet of a 3-picture album as make
// writes it, and that album's one-file image's sheet.
void WriteCueSheetInputs(const fs::path& folder) {
  std::string album;
  for (int k = 0; k <= 3; ++k) album += rovivar::CueEntry(k);
  rovivar::WriteBytes(folder / "album", {album.begin(), album.end()});
  std::vector<uint64_t> sizes(3, rovivar::kTrackBytes);
  sizes.push_back(uint64_t(rovivar::FillerSize(2)));
  const std::string image = rovivar::OneFileCueSheet("image.bin", sizes);
  rovivar::WriteBytes(folder / "one-file-image", {image.begin(), image.end()});
}

// The bitmap reader's inputs: a small photo in each layout of a bitmap.
void WriteBitmapInputs(const fs::path& folder) {
  using rovivar::BmpLayout;
  const rovivar::PhotoPixel pixel = [](int x, int y) {
    const bool dark = (x / 4 + y / 4) % 2 == 0;
    return rovivar::Rgba{uint8_t(dark ? 40 : 220), uint8_t(x * 8),
                         uint8_t(y * 8), uint8_t(dark ? 255 : 128)};
  };
  // Two colours, for the one-bit layout.
  const rovivar::PhotoPixel checks = [](int x, int y) {
    const uint8_t grey = (x / 4 + y / 4) % 2 ? 255 : 0;
    return rovivar::Rgba{grey, grey, grey, 255};
  };
  const struct {
    const char* name;
    BmpLayout layout;
    bool top_down;
    const rovivar::PhotoPixel& pixel;
  } bitmaps[] = {
      {"1-bit", BmpLayout::k1Bit, false, checks},
      {"4-bit", BmpLayout::k4Bit, false, checks},
      {"rle4", BmpLayout::kRle4, false, checks},
      {"8-bit", BmpLayout::k8Bit, true, checks},
      {"rle8", BmpLayout::kRle8, false, checks},
      {"16-bit", BmpLayout::k16Bit, false, pixel},
      {"24-bit", BmpLayout::k24Bit, false, pixel},
      {"24-bit-top-down", BmpLayout::k24Bit, true, pixel},
      {"32-bit-alpha", BmpLayout::k32BitAlpha, false, pixel},
  };
  for (const auto& b : bitmaps) {
    rovivar::WriteBytes(
        folder / b.name,
        rovivar::EncodeBmp(24, 16, b.layout, b.top_down, b.pixel));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: make_fuzz_corpus FOLDER\n");
    return 2;
  }
  try {
    const fs::path root = argv[1];
    const fs::path pictures = root / "picture_loader_fuzzer";
    const fs::path clips = root / "sample_loader_fuzzer";
    const fs::path albums = root / "album_fuzzer";
    for (const fs::path& p : {pictures, clips, albums})
      fs::create_directories(p);

    std::vector<BitmapRecipe> kinds(6, rovivar::ExamplePicture(1));
    kinds[1].info_header_size = 124;
    kinds[2].height = -80;
    kinds[3].bits_per_pixel = 8;
    kinds[4].info_header_size = 12;
    kinds[5].compression = 1;
    for (size_t i = 0; i < kinds.size(); ++i) {
      rovivar::WriteBytes(pictures / ("kind" + std::to_string(i)),
                          EncodeBitmap(kinds[i]));
    }
    rovivar::WriteBytes(clips / "tone",
                        rovivar::EncodeWave(rovivar::SineTone(440, 0.2)));
    rovivar::WriteBytes(clips / "empty", {});
    // Entries: count, then per entry its kind byte (index, picture bit,
    // kind) and that kind's bytes.
    rovivar::WriteBytes(albums / "two-pictures", {2, 0x14, 0, 0, 0x15, 1, 0});
    rovivar::WriteBytes(albums / "picture-and-clip",
                        {2, 0x14, 2, 0, 0x18, 16, 0,  1,  2,  3,  4, 5,
                         6, 7,    8, 9, 10,   11, 12, 13, 14, 15, 16});
    rovivar::WriteBytes(albums / "folder-and-link",
                        {3, 0x14, 0, 0, 0x05, 0x0E});
    fs::create_directories(root / "track_decoder_fuzzer");
    WriteTrackInputs(root / "track_decoder_fuzzer");
    fs::create_directories(root / "cue_sheet_fuzzer");
    WriteCueSheetInputs(root / "cue_sheet_fuzzer");
    fs::create_directories(root / "bitmap_photo_fuzzer");
    WriteBitmapInputs(root / "bitmap_photo_fuzzer");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_fuzz_corpus: %s\n", e.what());
    return 1;
  }
  return 0;
}
