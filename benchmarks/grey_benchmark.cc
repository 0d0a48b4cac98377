// grey_benchmark [SHEETS]: how prepare turns colour into the disc's 16
// levels, measured on real photos made by no one here (Debian's
// mate-backgrounds and gnome-backgrounds) and on pictures of its own
// making. Prints a table: the colour contrast preserving ratio (CCPR,
// tau 1 to 15) of the default, of --grey brightness and of OpenCV's
// cv::decolor on the same 80 x 80 pictures; the level gaps of colour
// pairs of equal lightness; the pictures' 2nd to 98th percentile spans; a
// flat colour's noise; and how closely natural photos keep their look.
// With SHEETS, writes contact sheets there at 3x to compare by eye, among
// them before-after.png: photos as --grey brightness --tone none made them
// and as the defaults make them, side by side (the README's picture).
#include <vips/vips.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <opencv2/core.hpp>
#include <opencv2/photo.hpp>
#include <string>
#include <vector>

#include "album/album.h"
#include "colour_pictures.h"
#include "pictures/picture_codec_vips.h"
#include "pictures/picture_grey.h"
#include "pictures/picture_levels.h"
#include "pictures/picture_reduce.h"
#include "pictures/picture_tone.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "vips/vips_library.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

constexpr char kPhotoFolder[] = "/usr/share/backgrounds";

// Photos whose colours are not the point: landscapes, water, wood and
// weather, whose grey should look as their brightness does.
// The photos of the sheet that shows the grey before and after: drawings
// whose contrast lies in hue, and photos.
const char* const kBeforeAfterPhotos[] = {
    "dune-l",  "drool-l",  "truchet-d",   "pixels-l",
    "blobs-d", "LadyBird", "FreshFlower", "TwoWings",
    "Storm",   "Aqua",     "GreenMeadow", "YellowFlower"};

const char* const kNaturalPhotos[] = {"Aqua",        "Blinds",    "Dune",
                                      "Storm",       "RainDrops", "Wood",
                                      "GreenMeadow", "Garden"};

struct Photo {
  std::string name;
  ColourPicture colour;     // --fit crop, the default
  ColourPicture attention;  // --fit attention
};

std::vector<Photo> RealPhotos() {
  std::vector<fs::path> paths;
  for (const char* set : {"mate", "gnome"}) {
    const fs::path folder = fs::path(kPhotoFolder) / set;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) paths.push_back(entry.path());
    }
  }
  std::sort(paths.begin(), paths.end());
  std::vector<Photo> photos;
  for (const fs::path& path : paths) {
    photos.push_back(
        {path.stem().string(),
         ShrinkWithVips(PlatformFileSystem(), path.string(), Fit::kCrop),
         ShrinkWithVips(PlatformFileSystem(), path.string(), Fit::kAttention)});
  }
  return photos;
}

// The levels of a picture, one a pixel.
using Levels = std::array<int, kPicturePixels>;

Levels Unpack(const PictureBytes& picture) {
  Levels levels;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      levels[size_t(y) * kPictureWidth + x] = PictureLevel(picture, x, y);
    }
  }
  return levels;
}

GreyPicture OpenCvDecolor(const ColourPicture& colour) {
  cv::Mat bgr(kPictureHeight, kPictureWidth, CV_8UC3);
  for (size_t i = 0; i < kPicturePixels; ++i) {
    bgr.data[3 * i] = colour[i].b;
    bgr.data[3 * i + 1] = colour[i].g;
    bgr.data[3 * i + 2] = colour[i].r;
  }
  cv::Mat grey, boost;
  cv::decolor(bgr, grey, boost);
  GreyPicture out;
  std::copy(grey.data, grey.data + kPicturePixels, out.begin());
  return out;
}

// One way from colour to levels.
struct Way {
  const char* name;
  const char* short_name;  // a column's head, a sheet's file name
  std::function<GreyPicture(const ColourPicture&)> grey;
  Tone tone;
};

const std::vector<Way>& Ways() {
  static const std::vector<Way> ways = {
      {"default (--grey contrast --tone gentle)", "default",
       [](const ColourPicture& c) { return ToGrey(c, Grey::kContrast); },
       Tone::kGentle},
      {"--grey brightness", "brightness",
       [](const ColourPicture& c) { return ToGrey(c, Grey::kBrightness); },
       Tone::kGentle},
      {"cv::decolor, then --tone gentle", "decolor", OpenCvDecolor,
       Tone::kGentle},
      {"--grey brightness --tone none (before)", "before",
       [](const ColourPicture& c) { return ToGrey(c, Grey::kBrightness); },
       Tone::kNone},
  };
  return ways;
}

PictureBytes PictureOf(const Way& way, const ColourPicture& colour,
                       bool dither) {
  GreyPicture grey = way.grey(colour);
  ApplyTone(way.tone, grey);
  return dither ? DiffusedLevels(grey) : NearestLevels(grey);
}

Levels LevelsOf(const Way& way, const ColourPicture& colour, bool dither) {
  return Unpack(PictureOf(way, colour, dither));
}

// Lu, Xu and Jia's measure: of the neighbouring pixels whose colours lie
// at least tau apart in CIELAB, the share whose greys do too (in L*, as
// the levels show), averaged over tau from 1 to 15.
double Ccpr(const ColourPicture& colour, const Levels& levels) {
  std::array<Lab, kPicturePixels> lab;
  std::transform(colour.begin(), colour.end(), lab.begin(), LabOf);
  std::array<float, kPictureLevels> lightness;
  for (int level = 0; level < kPictureLevels; ++level) {
    lightness[level] = Lightness(LinearLight(LevelGrey(level)));
  }
  constexpr int kTaus = 15;
  std::array<int, kTaus + 1> pairs{}, kept{};
  const auto pair = [&](size_t i, size_t j) {
    const float colour_gap = ColourDifference(lab[i], lab[j]);
    const float grey_gap =
        std::fabs(lightness[levels[i]] - lightness[levels[j]]);
    for (int tau = 1; tau <= kTaus; ++tau) {
      if (colour_gap < tau) break;
      ++pairs[tau];
      kept[tau] += grey_gap >= tau;
    }
  };
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const size_t i = size_t(y) * kPictureWidth + x;
      if (x + 1 < kPictureWidth) pair(i, i + 1);
      if (y + 1 < kPictureHeight) pair(i, i + kPictureWidth);
    }
  }
  double sum = 0;
  int taus = 0;
  for (int tau = 1; tau <= kTaus; ++tau) {
    if (pairs[tau] == 0) continue;
    sum += double(kept[tau]) / pairs[tau];
    ++taus;
  }
  return taus ? sum / taus : 1;
}

// The mean CIELAB difference of neighbouring pixels: how much detail and
// colour a crop holds.
double Detail(const ColourPicture& colour) {
  std::array<Lab, kPicturePixels> lab;
  std::transform(colour.begin(), colour.end(), lab.begin(), LabOf);
  const auto difference = [&lab](size_t i, size_t j) {
    return ColourDifference(lab[i], lab[j]);
  };
  double sum = 0;
  for (int y = 0; y + 1 < kPictureHeight; ++y) {
    for (int x = 0; x + 1 < kPictureWidth; ++x) {
      const size_t i = size_t(y) * kPictureWidth + x;
      sum += difference(i, i + 1) + difference(i, i + kPictureWidth);
    }
  }
  return sum / (2 * (kPictureWidth - 1) * (kPictureHeight - 1));
}

// The 2nd to 98th percentile of the levels, in levels.
int Span(Levels levels) {
  std::sort(levels.begin(), levels.end());
  return levels[kPicturePixels * 98 / 100] - levels[kPicturePixels * 2 / 100];
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  return values.empty() ? 0 : sum / values.size();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : (values[(n - 1) / 2] + values[n / 2]) / 2;
}

// Pearson's correlation of the means of the 10 x 10 blocks.
double BlockCorrelation(const Levels& a, const Levels& b) {
  constexpr int kBlock = 10;
  std::vector<double> ma, mb;
  for (int by = 0; by < kPictureHeight; by += kBlock) {
    for (int bx = 0; bx < kPictureWidth; bx += kBlock) {
      double sa = 0, sb = 0;
      for (int y = by; y < by + kBlock; ++y) {
        for (int x = bx; x < bx + kBlock; ++x) {
          sa += a[size_t(y) * kPictureWidth + x];
          sb += b[size_t(y) * kPictureWidth + x];
        }
      }
      ma.push_back(sa);
      mb.push_back(sb);
    }
  }
  const double mean_a = Mean(ma), mean_b = Mean(mb);
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < ma.size(); ++i) {
    ab += (ma[i] - mean_a) * (mb[i] - mean_b);
    aa += (ma[i] - mean_a) * (ma[i] - mean_a);
    bb += (mb[i] - mean_b) * (mb[i] - mean_b);
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 1;
}

bool IsNatural(const std::string& name) {
  return std::find(std::begin(kNaturalPhotos), std::end(kNaturalPhotos),
                   name) != std::end(kNaturalPhotos);
}

// Contact sheets: a grid of pictures, each at 3x with a gap between.
constexpr int kZoom = 3, kGap = 6;
constexpr int kCell = kPictureWidth * kZoom;

class Sheet {
 public:
  // With `split`, the columns from that one on stand apart from those
  // before, as a second sheet beside the first.
  Sheet(int columns, int rows, int split = 0)
      : split_(split),
        width_(columns * (kCell + kGap) + kGap + (split ? kApart : 0)),
        height_(rows * (kCell + kGap) + kGap),
        pixels_(size_t(width_) * height_ * 3, 255) {}

  void Put(int column, int row, const std::function<Rgb(size_t)>& pixel) {
    const int left = kGap + column * (kCell + kGap) +
                     (split_ && column >= split_ ? kApart : 0);
    const int top = kGap + row * (kCell + kGap);
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        const Rgb p =
            pixel(size_t(y / kZoom) * kPictureWidth + size_t(x / kZoom));
        uint8_t* out = &pixels_[(size_t(top + y) * width_ + left + x) * 3];
        out[0] = p.r;
        out[1] = p.g;
        out[2] = p.b;
      }
    }
  }
  void PutColour(int column, int row, const ColourPicture& colour) {
    Put(column, row, [&](size_t i) { return colour[i]; });
  }
  void PutLevels(int column, int row, const Levels& levels) {
    Put(column, row, [&](size_t i) {
      const uint8_t grey = LevelGrey(levels[i]);
      return Rgb{grey, grey, grey};
    });
  }

  void Write(const fs::path& path) const {
    VipsImagePtr image(vips_image_new_from_memory(
        pixels_.data(), pixels_.size(), width_, height_, 3, VIPS_FORMAT_UCHAR));
    if (!image || vips_pngsave(image.get(), path.c_str(), nullptr)) {
      throw FileError(path.string(), TakeVipsError());
    }
  }

 private:
  static constexpr int kApart = 8 * kGap;
  int split_, width_, height_;
  std::vector<uint8_t> pixels_;
};

int Run(int argc, char** argv) {
  StartVips();
  const std::vector<Photo> photos = RealPhotos();
  if (photos.empty()) {
    std::fprintf(stderr,
                 "no photos in %s: install mate-backgrounds and "
                 "gnome-backgrounds\n",
                 kPhotoFolder);
    return 1;
  }
  const std::vector<Way>& ways = Ways();
  std::printf(
      "grey: %zu real photos from %s/{mate,gnome}, 80 x 80 centre "
      "crops, without dither\n\n",
      photos.size(), kPhotoFolder);
  std::printf("%-42s %10s %12s %15s\n", "", "mean CCPR", "median span",
              "spans >= 13");
  std::vector<std::vector<Levels>> levels(ways.size());
  for (size_t w = 0; w < ways.size(); ++w) {
    std::vector<double> ccpr, span;
    for (const Photo& photo : photos) {
      levels[w].push_back(LevelsOf(ways[w], photo.colour, false));
      ccpr.push_back(Ccpr(photo.colour, levels[w].back()));
      span.push_back(Span(levels[w].back()));
    }
    const long wide = std::count_if(span.begin(), span.end(),
                                    [](double s) { return s >= 13; });
    std::printf("%-42s %10.3f %12.1f %9ld of %zu\n", ways[w].name, Mean(ccpr),
                Median(span), wide, photos.size());
  }

  std::vector<double> correlation, all_correlation;
  std::string natural;
  for (size_t p = 0; p < photos.size(); ++p) {
    all_correlation.push_back(BlockCorrelation(levels[0][p], levels[1][p]));
    if (!IsNatural(photos[p].name)) continue;
    correlation.push_back(all_correlation.back());
    natural += (natural.empty() ? "" : ", ") + photos[p].name;
  }
  std::printf(
      "\n10 x 10 block means, default against --grey brightness, "
      "correlation:\n  natural photos (%s): %.3f lowest, %.3f mean "
      "(goal: at least 0.9)\n  all %zu photos: %.3f lowest, %.3f "
      "mean\n",
      natural.c_str(),
      *std::min_element(correlation.begin(), correlation.end()),
      Mean(correlation), photos.size(),
      *std::min_element(all_correlation.begin(), all_correlation.end()),
      Mean(all_correlation));

  std::printf(
      "\nequal-lightness disc on ground, --no-dither, regions' mean "
      "levels apart (goal: at least 4 by default):\n");
  std::printf("  %-14s", "");
  for (const Way& way : ways) std::printf(" %11s", way.short_name);
  std::printf("\n");
  const std::vector<ColourPair> pairs = EqualLightnessPairs();
  for (const ColourPair& pair : pairs) {
    std::printf("  %-14s", pair.name.c_str());
    for (const Way& way : ways) {
      const PictureBytes l = PictureOf(way, DiscOnGround(pair), false);
      std::printf(" %11.1f", std::fabs(MeanLevel(l, Region::kDisc) -
                                       MeanLevel(l, Region::kGround)));
    }
    std::printf("\n");
  }

  std::printf(
      "\nflat colour with 2%% noise (5.1 a channel), dithered: "
      "standard deviation in levels (goal: at most 1 by default)\n");
  const Way full = {"--tone full", "full", ways[0].grey, Tone::kFull};
  const struct {
    const char* name;
    Rgb colour;
  } flats[] = {{"grey", {128, 128, 128}},
               {"sky", {110, 150, 205}},
               {"skin", {220, 170, 140}},
               {"red", {200, 40, 40}}};
  std::printf("  %-6s %10s %10s %12s\n", "", "default", "brightness",
              "--tone full");
  for (const auto& flat : flats) {
    const ColourPicture noisy = FlatWithNoise(flat.colour, 0.02 * 255);
    std::printf("  %-6s %10.2f %10.2f %12.2f\n", flat.name,
                LevelDeviation(PictureOf(ways[0], noisy, true)),
                LevelDeviation(PictureOf(ways[1], noisy, true)),
                LevelDeviation(PictureOf(full, noisy, true)));
  }

  std::vector<size_t> moved;
  std::vector<double> centre_detail, attention_detail;
  for (size_t p = 0; p < photos.size(); ++p) {
    if (std::memcmp(&photos[p].attention, &photos[p].colour,
                    sizeof(ColourPicture)) == 0) {
      continue;
    }
    moved.push_back(p);
    centre_detail.push_back(Detail(photos[p].colour));
    attention_detail.push_back(Detail(photos[p].attention));
  }
  const long more = std::count_if(moved.begin(), moved.end(), [&](size_t p) {
    return Detail(photos[p].attention) > Detail(photos[p].colour);
  });
  std::printf(
      "\n--fit attention crops elsewhere than the centre on %zu of "
      "%zu photos;\n  there, mean neighbour colour difference "
      "%.2f (attention) against %.2f (centre), more on %ld\n",
      moved.size(), photos.size(), Mean(attention_detail), Mean(centre_detail),
      more);

  const auto start = std::chrono::steady_clock::now();
  for (const Photo& photo : photos) ToGrey(photo.colour, Grey::kContrast);
  const double ms = std::chrono::duration<double, std::milli>(
                        std::chrono::steady_clock::now() - start)
                        .count();
  std::printf("\n--grey contrast: %.2f ms a picture\n", ms / photos.size());

  if (argc > 1) {
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    // The photos in colour, then each way with dither, as the disc shows
    // them, in the same places.
    constexpr int kColumns = 8;
    const int rows = int(photos.size() + kColumns - 1) / kColumns;
    Sheet colour(kColumns, rows);
    for (size_t p = 0; p < photos.size(); ++p) {
      colour.PutColour(int(p) % kColumns, int(p) / kColumns, photos[p].colour);
    }
    colour.Write(folder / "colour.png");
    for (size_t w = 0; w < ways.size(); ++w) {
      Sheet sheet(kColumns, rows);
      for (size_t p = 0; p < photos.size(); ++p) {
        sheet.PutLevels(int(p) % kColumns, int(p) / kColumns,
                        LevelsOf(ways[w], photos[p].colour, true));
      }
      sheet.Write(folder / (std::string(ways[w].short_name) + ".png"));
    }
    // The photos attention crops elsewhere, side by side: centre, then
    // attention.
    constexpr int kPairs = kColumns / 2;
    Sheet crops(kColumns, int(moved.size() + kPairs - 1) / kPairs);
    for (size_t k = 0; k < moved.size(); ++k) {
      const int column = 2 * (int(k) % kPairs), row = int(k) / kPairs;
      crops.PutColour(column, row, photos[moved[k]].colour);
      crops.PutColour(column + 1, row, photos[moved[k]].attention);
    }
    crops.Write(folder / "centre-attention.png");
    // The same photos as prepare made them before, on the left, and as it
    // makes them by default, on the right.
    constexpr int kSide = 3;
    constexpr int kBeforeAfter = std::size(kBeforeAfterPhotos);
    Sheet before_after(2 * kSide, (kBeforeAfter + kSide - 1) / kSide, kSide);
    const PictureOptions before{Fit::kCrop, true, Grey::kBrightness,
                                Tone::kNone};
    for (int k = 0; k < kBeforeAfter; ++k) {
      const auto photo = std::find_if(
          photos.begin(), photos.end(),
          [k](const Photo& p) { return p.name == kBeforeAfterPhotos[k]; });
      if (photo == photos.end()) {
        std::fprintf(stderr, "no photo %s for before-after.png\n",
                     kBeforeAfterPhotos[k]);
        continue;
      }
      const int column = k % kSide, row = k / kSide;
      before_after.PutLevels(column, row,
                             Unpack(ReducePicture(photo->colour, before)));
      before_after.PutLevels(kSide + column, row,
                             Unpack(ReducePicture(photo->colour, {})));
    }
    before_after.Write(folder / "before-after.png");
    std::printf("sheets in %s\n", folder.c_str());
  }
  return 0;
}

}  // namespace
}  // namespace rovivar

int main(int argc, char** argv) { return rovivar::Run(argc, argv); }
