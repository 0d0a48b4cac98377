// The project's own shrink and Exif reader, for decoders that hand a
// photo over whole: turned upright by each of Exif's eight orientations,
// fitted exactly, transparency on white or black; and the orientation found in
// a JPEG's headers or not.
#include "pictures/box_shrink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "album_fixture.h"
#include "pictures/exif_orientation.h"
#include "platform/file.h"

namespace rovivar {
namespace {

// A stored photo of BGRA pixels, each set by `colour(x, y)` as R, G, B.
template <typename Colour>
std::vector<uint8_t> Photo(int width, int height, Colour colour) {
  std::vector<uint8_t> bgra;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = colour(x, y);
      bgra.insert(bgra.end(), {c.b, c.g, c.r, 255});
    }
  }
  return bgra;
}

ColourPicture Shrunk(const std::vector<uint8_t>& bgra, int width, int height,
                     int orientation, Fit fit) {
  BoxShrink shrink(width, height, orientation, fit);
  // In two strips, as a decoder hands them over.
  const int half = height / 2;
  shrink.AddRows(0, half, bgra.data(), size_t(width) * 4);
  shrink.AddRows(half, height - half, bgra.data() + size_t(half) * width * 4,
                 size_t(width) * 4);
  return shrink.Picture();
}

const Rgb& At(const ColourPicture& picture, int x, int y) {
  return picture[size_t(y) * kPictureWidth + size_t(x)];
}

TEST(BoxShrinkTest, EachOrientationPutsTheStoredCornersWhereExifSays) {
  // Stored 2 x 2 in red 0, 80, 160, 240: top left, top right, bottom left,
  // bottom right. Upright, the picture's top left and top right corners
  // show the stored corners named for each orientation.
  const std::vector<uint8_t> photo = Photo(2, 2, [](int x, int y) {
    return Rgb{uint8_t(80 * (2 * y + x)), 0, 0};
  });
  const struct {
    int orientation;
    uint8_t top_left, top_right;
  } cases[] = {{1, 0, 80},  {2, 80, 0},  {3, 240, 160}, {4, 160, 240},
               {5, 0, 160}, {6, 160, 0}, {7, 240, 80},  {8, 80, 240}};
  for (const auto& c : cases) {
    const ColourPicture picture =
        Shrunk(photo, 2, 2, c.orientation, Fit::kStretch);
    EXPECT_EQ(At(picture, 0, 0).r, c.top_left)
        << "orientation " << c.orientation;
    EXPECT_EQ(At(picture, 79, 0).r, c.top_right)
        << "orientation " << c.orientation;
  }
}

TEST(BoxShrinkTest, EachPixelIsTheExactMeanOfWhatItCovers) {
  // Black and white columns a pixel wide: every picture pixel covers two
  // of them, so every one is the mean grey, with no moire.
  const std::vector<uint8_t> stripes = Photo(240, 160, [](int x, int) {
    const uint8_t v = x % 2 ? 255 : 0;
    return Rgb{v, v, v};
  });
  const ColourPicture picture = Shrunk(stripes, 240, 160, 1, Fit::kCrop);
  for (const Rgb& pixel : picture) ASSERT_EQ(pixel.g, 128);
  // Cropped to the middle square: a photo whose outer thirds are red shows
  // none of it.
  const std::vector<uint8_t> framed = Photo(240, 80, [](int x, int) {
    return x < 80 || x >= 160 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
  });
  for (const Rgb& pixel : Shrunk(framed, 240, 80, 1, Fit::kCrop)) {
    ASSERT_EQ(pixel.r, 0);
    ASSERT_EQ(pixel.b, 255);
  }
}

TEST(BoxShrinkTest, PadLeavesBlackAroundTheWholePhoto) {
  const std::vector<uint8_t> white = Photo(200, 100, [](int, int) {
    return Rgb{255, 255, 255};
  });
  const ColourPicture picture = Shrunk(white, 200, 100, 1, Fit::kPad);
  for (int y = 0; y < kPictureHeight; ++y) {
    const uint8_t expected = y >= 20 && y < 60 ? 255 : 0;
    EXPECT_EQ(At(picture, 40, y).g, expected) << "row " << y;
  }
  // Turned a quarter, the bars lie left and right.
  const ColourPicture turned = Shrunk(white, 200, 100, 6, Fit::kPad);
  EXPECT_EQ(At(turned, 10, 40).g, 0);
  EXPECT_EQ(At(turned, 40, 40).g, 255);
}

// A logo on transparency falls on white where it is dark and on black
// where it is light, so that it stays in sight; half covering, it is
// half the background. Pad's bars stay black.
TEST(BoxShrinkTest, TransparencyFallsWhereTheOpaquePartStaysInSight) {
  const struct {
    const char* what;
    uint8_t logo, alpha;
    Fit fit;
    uint8_t corner, middle, bar;
  } cases[] = {
      {"black logo", 0, 255, Fit::kCrop, 255, 0, 255},
      {"white logo", 255, 255, Fit::kCrop, 0, 255, 0},
      {"dark grey logo", 60, 255, Fit::kCrop, 255, 60, 255},
      {"light grey logo", 200, 255, Fit::kCrop, 0, 200, 0},
      {"black logo half covering", 0, 128, Fit::kCrop, 255, 127, 255},
      {"white logo half covering", 255, 128, Fit::kCrop, 0, 128, 0},
      {"black logo padded", 0, 255, Fit::kPad, 255, 0, 0},
  };
  for (const auto& c : cases) {
    // 160 x 120, clear but for the logo, a square in the middle.
    std::vector<uint8_t> photo = Photo(160, 120, [&](int, int) {
      return Rgb{c.logo, c.logo, c.logo};
    });
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 160; ++x) {
        const bool logo = x >= 60 && x < 100 && y >= 40 && y < 80;
        photo[size_t(y * 160 + x) * 4 + 3] = logo ? c.alpha : 0;
      }
    }
    const ColourPicture picture = Shrunk(photo, 160, 120, 1, c.fit);
    // Cropped, the corner is the photo's; padded, it is the first row the
    // photo covers.
    EXPECT_EQ(At(picture, 0, 10).g, c.corner) << c.what;
    EXPECT_EQ(At(picture, 40, 40).g, c.middle) << c.what;
    EXPECT_EQ(At(picture, 40, 0).g, c.bar) << c.what;
  }
}

// A JPEG's start with the given segments, each marker, length and body.
std::string Jpeg(const std::vector<std::string>& segments) {
  std::string bytes = "\xff\xd8";
  for (const std::string& s : segments) bytes += s;
  return bytes + "\xff\xda\x00\x02";
}

// An APP1 Exif segment with one IFD entry: tag, type, value.
std::string Exif(bool big_endian, uint16_t tag, uint16_t type, uint16_t value) {
  auto u16 = [&](uint16_t v) {
    return big_endian ? std::string{char(v >> 8), char(v & 0xff)}
                      : std::string{char(v & 0xff), char(v >> 8)};
  };
  const std::string tiff =
      (big_endian ? std::string("MM") : std::string("II")) + u16(42) +
      (big_endian ? std::string("\0\0\0\x08", 4)
                  : std::string("\x08\0\0\0", 4)) +
      u16(1) + u16(tag) + u16(type) +
      (big_endian ? std::string("\0\0\0\x01", 4)
                  : std::string("\x01\0\0\0", 4)) +
      u16(value) + std::string(2 + 4, '\0');
  const std::string body = std::string("Exif\0\0", 6) + tiff;
  const size_t length = body.size() + 2;
  return std::string("\xff\xe1") + char(length >> 8) + char(length & 0xff) +
         body;
}

TEST(ExifOrientationTest, FoundInTheHeadersOrUpright) {
  const std::string jfif("\xff\xe0\x00\x07JFIF\0", 9);
  const std::string xmp("\xff\xe1\x00\x06http", 8);
  const struct {
    const char* what;
    std::string bytes;
    int orientation;
  } cases[] = {
      {"big-endian 6", Jpeg({Exif(true, 0x112, 3, 6)}), 6},
      {"little-endian 8 after JFIF and XMP",
       Jpeg({jfif, xmp, Exif(false, 0x112, 3, 8)}), 8},
      {"no Exif", Jpeg({jfif}), 1},
      {"another tag", Jpeg({Exif(true, 0x110, 3, 6)}), 1},
      {"not a SHORT", Jpeg({Exif(true, 0x112, 4, 6)}), 1},
      {"out of range", Jpeg({Exif(true, 0x112, 3, 9)}), 1},
      {"cut inside the segment", Jpeg({Exif(true, 0x112, 3, 6)}).substr(0, 20),
       1},
      {"not a JPEG", std::string("\x89PNG\r\n\x1a\n", 8), 1},
      {"empty", "", 1},
  };
  TempFolder work;
  for (const auto& c : cases) {
    const std::string path = (work.path() / "photo.jpg").u8string();
    OutputFile out(PlatformFileSystem(), path);
    out.Write(c.bytes);
    out.Close();
    InputFile in(PlatformFileSystem(), path);
    EXPECT_EQ(JpegOrientation(in), c.orientation) << c.what;
  }
}

}  // namespace
}  // namespace rovivar
