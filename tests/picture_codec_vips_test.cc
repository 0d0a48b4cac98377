
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "album_fixture.h"
#include "files/picture_bitmap.h"
#include "module_env.h"
#include "platform/faulty_file_system.h"
#include "platform/file.h"
#include "vips/vips_library.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// A fixture's value of band `band` at (x, y), y = 0 the top row.
using PixelValue = std::function<double(int x, int y, int band)>;

VipsImagePtr Wrap(VipsImage* image) {
  EXPECT_NE(image, nullptr) << TakeVipsError();
  return VipsImagePtr(image);
}

VipsImagePtr MakeImage(
    int width, int height, int bands, const PixelValue& value,
    VipsInterpretation interpretation = VIPS_INTERPRETATION_sRGB,
    VipsBandFormat format = VIPS_FORMAT_UCHAR) {
  StartVips();
  std::vector<double> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int band = 0; band < bands; ++band) {
        pixels.push_back(value(x, y, band));
      }
    }
  }
  const VipsImagePtr exact = Wrap(vips_image_new_from_memory_copy(
      pixels.data(), pixels.size() * sizeof(double), width, height, bands,
      VIPS_FORMAT_DOUBLE));
  VipsImage* cast = nullptr;
  vips_cast(exact.get(), &cast, format, nullptr);
  const VipsImagePtr held = Wrap(cast);
  VipsImage* out = nullptr;
  vips_copy(held.get(), &out, "interpretation", interpretation, nullptr);
  return Wrap(out);
}

// Writes with the saver the path's suffix picks; `options` in libvips'
// "[name=value,...]" form.
void Save(const VipsImagePtr& image, const fs::path& path,
          const std::string& options = "") {
  ASSERT_EQ(vips_image_write_to_file(
                image.get(), (path.string() + options).c_str(), nullptr),
            0)
      << TakeVipsError();
}

// Two flat halves: `left` in every band of the left one, `right` in the
// right one's.
PixelValue Halves(double left, double right, int width) {
  return [=](int x, int, int) { return x < width / 2 ? left : right; };
}

// `colour` in the first `colour_bands` bands, then `alpha`.
PixelValue WithAlpha(const PixelValue& colour, int colour_bands,
                     const PixelValue& alpha) {
  return [=](int x, int y, int band) {
    return band < colour_bands ? colour(x, y, band) : alpha(x, y, band);
  };
}

struct Box {
  int x0, y0, x1, y1;  // inclusive
};

std::set<int> LevelsIn(const PictureBytes& picture, const Box& box) {
  std::set<int> levels;
  for (int y = box.y0; y <= box.y1; ++y) {
    for (int x = box.x0; x <= box.x1; ++x) {
      levels.insert(PictureLevel(picture, x, y));
    }
  }
  return levels;
}

// Each pixel at the level of its brightness, as the fixtures' expected
// levels are.
constexpr PictureOptions kNearest{Fit::kCrop, false, Grey::kBrightness,
                                  Tone::kNone};
constexpr Box kLeft{0, 0, 23, 79};
constexpr Box kRight{56, 0, 79, 79};
constexpr Box kAll{0, 0, 79, 79};

class VipsPictureCodecTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const {
    return (folder_.path() / name).string();
  }

  TempFolder folder_;
  const PictureCodec& codec_ = VipsCodec();
};

// Grey 56 is level 3's, 200 level 12's; the halves of a 160 x 160 picture.
constexpr int kSide = 160;
constexpr double kDark = 56, kBright = 200;

struct Kind {
  const char* name;
  std::function<void(const fs::path&)> write;
  std::set<int> left, right;
};

// Writes a kSide x kSide picture with the saver the path's suffix picks.
std::function<void(const fs::path&)> Saved(
    int bands, const PixelValue& value,
    VipsInterpretation interpretation = VIPS_INTERPRETATION_sRGB,
    VipsBandFormat format = VIPS_FORMAT_UCHAR,
    const std::string& options = "") {
  return [=](const fs::path& path) {
    Save(MakeImage(kSide, kSide, bands, value, interpretation, format), path,
         options);
  };
}

std::vector<Kind> PictureKinds() {
  const PixelValue halves = Halves(kDark, kBright, kSide);
  const PixelValue halves16 = Halves(kDark * 257, kBright * 257, kSide);
  const PixelValue clear_left = [](int x, int, int) {
    return x < kSide / 2 ? 0 : 255;
  };
  return {
      {"photo.jpg",
       Saved(3, halves, VIPS_INTERPRETATION_sRGB, VIPS_FORMAT_UCHAR, "[Q=95]"),
       {3},
       {12}},
      {"photo.png", Saved(3, halves), {3}, {12}},
      {"photo.webp", Saved(3, halves), {3}, {12}},
      {"photo.gif", Saved(3, halves), {3}, {12}},
      {"photo.tif", Saved(3, halves), {3}, {12}},
      // HEIF's loader; its HEVC kind (.heic) reads the same way, but the
      // HEVC encoder leaks as it writes the fixture.
      {"photo.avif", Saved(3, halves), {3}, {12}},
      {"16-bit.png",
       Saved(3, halves16, VIPS_INTERPRETATION_RGB16, VIPS_FORMAT_USHORT,
             "[bitdepth=16]"),
       {3},
       {12}},
      {"grey.png", Saved(1, halves, VIPS_INTERPRETATION_B_W), {3}, {12}},
      {"grey 16-bit.png",
       Saved(1, halves16, VIPS_INTERPRETATION_GREY16, VIPS_FORMAT_USHORT,
             "[bitdepth=16]"),
       {3},
       {12}},
      // White, clear on the left, partly covering on the right: black,
      // then 136, level 8's grey.
      {"alpha.png",
       Saved(4, WithAlpha([](int, int, int) { return 255; }, 3,
                          Halves(0, 136, kSide))),
       {0},
       {8}},
      {"grey alpha.png",
       Saved(2, WithAlpha(halves, 1, clear_left), VIPS_INTERPRETATION_B_W),
       {0},
       {12}},
      // No ink is white; full ink, through the printer's profile, is its
      // black, a little above the screen's.
      {"cmyk.jpg",
       Saved(4, Halves(0, 255, kSide), VIPS_INTERPRETATION_CMYK,
             VIPS_FORMAT_UCHAR, "[Q=95]"),
       {15},
       {2}},
      // The first frame counts; the second is all white.
      {"animated.gif",
       [halves](const fs::path& path) {
         const VipsImagePtr frames =
             MakeImage(kSide, 2 * kSide, 3, [halves](int x, int y, int band) {
               return y < kSide ? halves(x, y, band) : 255;
             });
         vips_image_set_int(frames.get(), "page-height", kSide);
         Save(frames, path);
       },
       {3},
       {12}},
      {"drawing.svg",
       [](const fs::path& path) {
         const std::string svg =
             "<svg xmlns='http://www.w3.org/2000/svg' width='160' "
             "height='160'><rect width='80' height='160' fill='#383838'/>"
             "<rect x='80' width='80' height='160' fill='#c8c8c8'/></svg>";
         WriteBytes(path, std::vector<uint8_t>(svg.begin(), svg.end()));
       },
       {3},
       {12}},
      // Smaller than the album's picture: enlarged.
      {"small.png",
       [](const fs::path& path) {
         Save(MakeImage(16, 16, 3, Halves(kDark, kBright, 16)), path);
       },
       {3},
       {12}},
      // libvips' own option syntax in a name is part of the name.
      {"photo [1].png[shrink=8]", Saved(3, halves), {3}, {12}},
  };
}

void WriteKind(const Kind& kind, const fs::path& folder) {
  // The savers take brackets for options: write, then rename.
  const std::string name = kind.name;
  const size_t dot = name.rfind('.');
  const fs::path plain =
      folder / ("plain" + name.substr(dot, name.find('[', dot) - dot));
  kind.write(plain);
  fs::rename(plain, folder / name);
}

TEST_F(VipsPictureCodecTest, EveryKindOfPictureComesOutInItsLevels) {
  for (const Kind& kind : PictureKinds()) {
    WriteKind(kind, folder_.path());
    const PictureBytes picture = codec_.Prepare(PathOf(kind.name), kNearest);
    EXPECT_EQ(LevelsIn(picture, kLeft), kind.left) << kind.name;
    EXPECT_EQ(LevelsIn(picture, kRight), kind.right) << kind.name;
  }
}

TEST_F(VipsPictureCodecTest, TheOrientationTagTurnsThePhotoUpright) {
  // Upright: white top left, level 8 top right, black bottom left, level 4
  // bottom right. Stored a quarter turn to the left, with the tag that
  // says a quarter turn to the right shows it upright.
  const VipsImagePtr upright =
      MakeImage(kSide, kSide, 3, [](int x, int y, int) {
        return y < kSide / 2 ? (x < kSide / 2 ? 255 : 136)
                             : (x < kSide / 2 ? 0 : 72);
      });
  VipsImage* turned = nullptr;
  vips_rot(upright.get(), &turned, VIPS_ANGLE_D270, nullptr);
  const VipsImagePtr stored = Wrap(turned);
  vips_image_set_int(stored.get(), VIPS_META_ORIENTATION, 6);
  Save(stored, folder_.path() / "turned.jpg", "[Q=95]");

  const PictureBytes picture = codec_.Prepare(PathOf("turned.jpg"), kNearest);
  EXPECT_EQ(LevelsIn(picture, {0, 0, 35, 35}), std::set<int>{15});
  EXPECT_EQ(LevelsIn(picture, {44, 0, 79, 35}), std::set<int>{8});
  EXPECT_EQ(LevelsIn(picture, {0, 44, 35, 79}), std::set<int>{0});
  EXPECT_EQ(LevelsIn(picture, {44, 44, 79, 79}), std::set<int>{4});
}

TEST_F(VipsPictureCodecTest, EachFitFillsTheSquareItsOwnWay) {
  // 2:1 and 1:2: a white band along one far edge, a level 4 band along the
  // other, level 8 between.
  const auto edges = [](int along) {
    return along < 20 ? 255 : along >= 140 ? 72 : 136;
  };
  Save(MakeImage(160, 80, 3, [edges](int x, int, int) { return edges(x); }),
       folder_.path() / "wide.png");
  Save(MakeImage(80, 160, 3, [edges](int, int y, int) { return edges(y); }),
       folder_.path() / "tall.png");
  using Expected = std::vector<std::pair<Box, std::set<int>>>;
  // All of it, 80 x 40 in the middle, black above and below.
  const Expected wide_pad = {{{0, 0, 79, 18}, {0}},
                             {{0, 61, 79, 79}, {0}},
                             {{0, 22, 7, 57}, {15}},
                             {{12, 22, 67, 57}, {8}},
                             {{72, 22, 79, 57}, {4}}};
  Expected tall_pad;  // the same turned over its diagonal
  for (const auto& [box, levels] : wide_pad) {
    tall_pad.push_back({{box.y0, box.x0, box.y1, box.x1}, levels});
  }
  const struct {
    const char* name;
    Fit fit;
    Expected expected;
  } cases[] = {
      // The middle square alone: no edge band shows.
      {"wide.png", Fit::kCrop, {{kAll, {8}}}},
      {"tall.png", Fit::kCrop, {{kAll, {8}}}},
      {"wide.png", Fit::kPad, wide_pad},
      {"tall.png", Fit::kPad, tall_pad},
      // All of it, squeezed to the square.
      {"wide.png",
       Fit::kStretch,
       {{{0, 0, 7, 79}, {15}}, {{12, 0, 67, 79}, {8}}, {{72, 0, 79, 79}, {4}}}},
  };
  for (const auto& c : cases) {
    const PictureBytes picture = codec_.Prepare(
        PathOf(c.name), {c.fit, false, Grey::kBrightness, Tone::kNone});
    for (const auto& [box, levels] : c.expected) {
      EXPECT_EQ(LevelsIn(picture, box), levels)
          << c.name << " fit " << int(c.fit) << " at " << box.x0 << ", "
          << box.y0;
    }
  }
}

TEST_F(VipsPictureCodecTest, AttentionKeepsAnOffCentreSubjectInTheCrop) {
  // A 4:1 grey field (level 8) with a red and black chequered square near
  // its right end; the middle square shows none of it.
  constexpr int kWidth = 400, kHeight = 100;
  const auto subject = [](int x, int y) {
    return x >= 310 && x < 370 && y >= 20 && y < 80;
  };
  Save(MakeImage(kWidth, kHeight, 3,
                 [&](int x, int y, int band) {
                   if (!subject(x, y)) return 136.0;
                   const bool red = (x / 10 + y / 10) % 2 == 0;
                   return red && band == 0 ? 230.0 : 0.0;
                 }),
       folder_.path() / "kite.png");
  const auto subject_pixels = [this](Fit fit) {
    const PictureBytes picture = codec_.Prepare(
        PathOf("kite.png"), {fit, false, Grey::kBrightness, Tone::kNone});
    int count = 0;
    for (int y = 0; y < kPictureHeight; ++y) {
      for (int x = 0; x < kPictureWidth; ++x) {
        count += PictureLevel(picture, x, y) != 8;
      }
    }
    return count;
  };
  EXPECT_EQ(subject_pixels(Fit::kCrop), 0);
  // Scaled to 80 high, the square is 48 x 48: all of it, but for its
  // blurred edge.
  EXPECT_GE(subject_pixels(Fit::kAttention), 44 * 44);
}

TEST_F(VipsPictureCodecTest, ALevelsGreyStaysThatLevelWithOrWithoutDither) {
  for (int level = 0; level < kPictureLevels; ++level) {
    const std::string name = std::to_string(level) + ".png";
    Save(MakeImage(120, 120, 3,
                   [level](int, int, int) { return LevelGrey(level); }),
         folder_.path() / name);
    for (const PictureOptions& options : {kNearest, PictureOptions()}) {
      EXPECT_EQ(LevelsIn(codec_.Prepare(PathOf(name), options), kAll),
                std::set<int>{level})
          << "level " << level << " dither " << options.dither;
    }
  }
}

TEST_F(VipsPictureCodecTest, DitherIsTheDefaultAndKeepsAGreyBetweenLevels) {
  // 100 lies between level 5's 88 and level 6's 104.
  Save(MakeImage(120, 120, 3, [](int, int, int) { return 100; }),
       folder_.path() / "grey.png");
  EXPECT_EQ(LevelsIn(codec_.Prepare(PathOf("grey.png"), kNearest), kAll),
            std::set<int>{6});
  const PictureBytes dithered = codec_.Prepare(PathOf("grey.png"), {});
  EXPECT_EQ(LevelsIn(dithered, kAll), (std::set<int>{5, 6}));
  double sum = 0;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      sum += LevelGrey(PictureLevel(dithered, x, y));
    }
  }
  EXPECT_NEAR(sum / (kPictureWidth * kPictureHeight), 100, 0.5);
}

TEST_F(VipsPictureCodecTest, ARampStaysInOrderWithoutDither) {
  Save(MakeImage(kSide, kSide, 3,
                 [](int x, int, int) { return x * 255.0 / (kSide - 1); }),
       folder_.path() / "ramp.png");
  const PictureBytes picture = codec_.Prepare(PathOf("ramp.png"), kNearest);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 1; x < kPictureWidth; ++x) {
      ASSERT_LE(PictureLevel(picture, x - 1, y), PictureLevel(picture, x, y))
          << x << ", " << y;
    }
  }
  EXPECT_EQ(LevelsIn(picture, {0, 0, 0, 79}), std::set<int>{0});
  EXPECT_EQ(LevelsIn(picture, {79, 0, 79, 79}), std::set<int>{15});
}

TEST_F(VipsPictureCodecTest, AutoLevelsSpreadADullPictureOverEveryLevel) {
  Save(MakeImage(kSide, kSide, 3, Halves(100, 150, kSide)),
       folder_.path() / "dull.png");
  const PictureBytes plain = codec_.Prepare(PathOf("dull.png"), kNearest);
  EXPECT_EQ(LevelsIn(plain, kLeft), std::set<int>{6});
  EXPECT_EQ(LevelsIn(plain, kRight), std::set<int>{9});
  const PictureBytes stretched = codec_.Prepare(
      PathOf("dull.png"), {Fit::kCrop, false, Grey::kBrightness, Tone::kFull});
  EXPECT_EQ(LevelsIn(stretched, kLeft), std::set<int>{0});
  EXPECT_EQ(LevelsIn(stretched, kRight), std::set<int>{15});
}

// A PNG that is its signature, a header chunk claiming `width` x
// `height`, and the start of pixel data that never comes.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto put32 = [](std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
      out.push_back(uint8_t(v >> shift));
  };
  const auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
    put32(png, uint32_t(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    uint32_t crc = 0xFFFFFFFF;  // over the type and the data
    for (size_t i = start; i < png.size(); ++i) {
      crc ^= png[i];
      for (int bit = 0; bit < 8; ++bit) {
        crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
      }
    }
    put32(png, ~crc);
  };
  std::vector<uint8_t> header;
  put32(header, width);
  put32(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, not interlaced
  chunk("IHDR", header);
  chunk("IDAT", {0x78, 0x9C});
  return png;
}

TEST_F(VipsPictureCodecTest, TheHeaderTellsHowThePhotoDecodes) {
  // 2,000 x 1,500: its short side, which a crop scales to 80, leaves
  // twice 80 at an eighth.
  const VipsImagePtr photo =
      MakeImage(2000, 1500, 3, [](int x, int y, int) { return (x + y) % 256; });
  Save(photo, folder_.path() / "baseline.jpg");
  Save(photo, folder_.path() / "progressive.jpg", "[interlace,Q=95]");
  Save(photo, folder_.path() / "progressive 4:2:0.jpg",
       "[interlace,Q=95,subsample-mode=on]");
  Save(photo, folder_.path() / "plain.png");
  Save(photo, folder_.path() / "interlaced.png", "[interlace]");
  Save(photo, folder_.path() / "photo.webp");
  Save(MakeImage(300, 200, 1, Halves(kDark, kBright, 300),
                 VIPS_INTERPRETATION_GREY16, VIPS_FORMAT_USHORT),
       folder_.path() / "grey16.tif");
  Save(MakeImage(600, 100, 3, Halves(kDark, kBright, 600)),
       folder_.path() / "wide.jpg");

  const struct {
    const char* name;
    Fit fit;
    PictureMeasure measure;
  } cases[] = {
      // Shrunk by 8 as it loads, a strip at a time.
      {"baseline.jpg", Fit::kCrop, {250, 188, 3, 1, PictureDecode::kStrips}},
      // A short side of 100 leaves too little for any shrink on load; a
      // pad scales the long side of 600, which leaves twice 80 at a half.
      {"wide.jpg", Fit::kCrop, {600, 100, 3, 1, PictureDecode::kStrips}},
      {"wide.jpg", Fit::kPad, {300, 50, 3, 1, PictureDecode::kStrips}},
      // Every coefficient of the whole photo, 16 bits each; with the
      // colours at a quarter of the samples, half as many.
      {"progressive.jpg",
       Fit::kCrop,
       {2000, 1500, 3, 2, PictureDecode::kWhole}},
      {"progressive 4:2:0.jpg",
       Fit::kCrop,
       {2000, 1500, 3, 1, PictureDecode::kWhole}},
      {"plain.png", Fit::kCrop, {2000, 1500, 3, 1, PictureDecode::kStrips}},
      {"interlaced.png", Fit::kCrop, {2000, 1500, 3, 1, PictureDecode::kWhole}},
      {"photo.webp", Fit::kCrop, {2000, 1500, 3, 1, PictureDecode::kWhole}},
      {"grey16.tif", Fit::kCrop, {300, 200, 1, 2, PictureDecode::kStrips}},
  };
  for (const auto& c : cases) {
    const PictureMeasure got = codec_.Measure(PathOf(c.name), c.fit);
    const std::string what =
        std::string(c.name) + " fit " + std::to_string(int(c.fit));
    EXPECT_EQ(got.width, c.measure.width) << what;
    EXPECT_EQ(got.height, c.measure.height) << what;
    EXPECT_EQ(got.bands, c.measure.bands) << what;
    EXPECT_EQ(got.band_bytes, c.measure.band_bytes) << what;
    EXPECT_EQ(got.decode, c.measure.decode) << what;
  }
}

TEST_F(VipsPictureCodecTest, WhatIsNotAWholePictureIsAnErrorNamingTheFile) {
  // A real JPEG and PNG of noise, so that half of each is half a picture.
  const VipsImagePtr noise = MakeImage(400, 300, 3, [](int x, int y, int band) {
    return (x * 7919 + y * 104729 + band * 31) % 251;
  });
  Save(noise, folder_.path() / "whole.jpg");
  Save(noise, folder_.path() / "whole.png");
  std::vector<uint8_t> jpeg = ReadBytes(folder_.path() / "whole.jpg");
  jpeg.resize(jpeg.size() / 2);
  WriteBytes(folder_.path() / "truncated.jpg", jpeg);
  std::vector<uint8_t> png = ReadBytes(folder_.path() / "whole.png");
  std::vector<uint8_t> damaged = png;
  for (size_t i = png.size() / 2; i < png.size() / 2 + 16; ++i) {
    damaged[i] ^= 0x55;
  }
  WriteBytes(folder_.path() / "damaged.png", damaged);
  png.resize(png.size() / 2);
  WriteBytes(folder_.path() / "truncated.png", png);
  WriteBytes(folder_.path() / "text.png", {'h', 'e', 'l', 'l', 'o', '\n'});
  WriteBytes(folder_.path() / "empty.png", {});
  WriteBytes(folder_.path() / "huge.png", PngClaiming(60'000, 60'000));
  Save(noise, folder_.path() / "untrusted.ppm");
  WriteBytes(folder_.path() / "album.bmp", EncodePictureBitmap({}));
  fs::create_directory(folder_.path() / "folder.png");

  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"truncated.jpg", "VipsJpeg: Premature end of input file"},
      {"damaged.png", "vipspng: libpng read error"},
      {"truncated.png", "vipspng: libpng read error"},
      {"text.png", "not a known picture format"},
      {"empty.png", "not a known picture format"},
      {"huge.png", "too large: 60000 x 60000 pixels, more than 256 megapixels"},
      {"untrusted.ppm",
       "ppmload_source would read it, but that loader is blocked as "
       "untrusted"},
      // Bitmaps load only through ImageMagick, whose loader is blocked.
      {"album.bmp", "not a known picture format"},
      {"folder.png", "Is a directory"},
      {"missing.png", "No such file or directory"},
  };
  // In turn, so that a reason left over from the one before would show.
  // What the header shows wrong, Measure refuses in Prepare's words.
  for (const auto& c : cases) {
    try {
      codec_.Measure(PathOf(c.name), kNearest.fit);
    } catch (const FileError& e) {
      EXPECT_EQ(e.path(), PathOf(c.name));
      EXPECT_EQ(e.reason(), c.reason) << c.name;
    }
    try {
      codec_.Prepare(PathOf(c.name), kNearest);
      ADD_FAILURE() << c.name << " was read";
    } catch (const FileError& e) {
      EXPECT_EQ(e.path(), PathOf(c.name));
      EXPECT_EQ(e.reason(), c.reason) << c.name;
    }
  }
  EXPECT_NO_THROW(codec_.Prepare(PathOf("whole.jpg"), kNearest));
  EXPECT_NO_THROW(codec_.Prepare(PathOf("whole.png"), kNearest));
}

TEST_F(VipsPictureCodecTest, AnUnreadableFileGivesTheFileSystemsReason) {
  Save(MakeImage(kSide, kSide, 3, Halves(kDark, kBright, kSide)),
       folder_.path() / "locked.png");
  // A file the system does not let this user read, for any user.
  FaultyFileSystem faulty;
  faulty.Add({FaultAt::kOpenForReading, PathOf("locked.png"),
              "Permission denied", FileError::Kind::kNotRead});
  try {
    ModuleEnv(faulty).env().pictures.Prepare(PathOf("locked.png"), kNearest);
    ADD_FAILURE() << "was read";
  } catch (const FileError& e) {
    EXPECT_EQ(e.reason(), "Permission denied");
  }
}

TEST_F(VipsPictureCodecTest, ManyThreadsAtOnceGetWhatOneGets) {
  const std::vector<Kind> kinds = PictureKinds();
  std::vector<PictureBytes> alone;
  for (const Kind& kind : kinds) {
    WriteKind(kind, folder_.path());
    alone.push_back(codec_.Prepare(PathOf(kind.name), {}));
  }
  std::vector<uint8_t> jpeg(ReadBytes(PathOf("photo.jpg")));
  jpeg.resize(jpeg.size() / 2);
  WriteBytes(folder_.path() / "truncated.jpg", jpeg);

  constexpr int kThreads = 8;
  std::vector<std::vector<PictureBytes>> got(kThreads);
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (size_t i = 0; i < kinds.size(); ++i) {
        // Each thread starts elsewhere in the list.
        const Kind& kind = kinds[(i + t) % kinds.size()];
        got[t].push_back(codec_.Prepare(PathOf(kind.name), {}));
        try {
          codec_.Prepare(PathOf("truncated.jpg"), {});
        } catch (const FileError&) {
          ++failures[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(failures[t], int(kinds.size()));
    for (size_t i = 0; i < kinds.size(); ++i) {
      EXPECT_EQ(got[t][i], alone[(i + t) % kinds.size()])
          << kinds[(i + t) % kinds.size()].name << " in thread " << t;
    }
  }
}

}  // namespace
}  // namespace rovivar
