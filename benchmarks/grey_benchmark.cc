// grey_benchmark [SHEETS]: how prepare turns colour into the disc's 16
// levels, measured on real photos made by no one here (Debian's
// mate-backgrounds and gnome-backgrounds) and on pictures of its own
// making. Prints a table: the colour contrast preserving ratio (CCPR,
// tau 1 to 15) of the default, of --grey brightness and of OpenCV's
// cv::decolor on the same 80 x 80 pictures; the level gaps of colour
// pairs of equal lightness; the pictures' 2nd to 98th percentile spans; a
// flat colour's noise; and how closely natural photos keep their look.
// Then, on those photos and on photos from other packages it was not
// tuned on, each way as the disc shows it: the likeness to lightness,
// the E-score and CCPR, the key shift and the pixels forced to the end
// levels; and on sweets on white, a pale sky, fog and a dusk of its own
// making, their key, their end levels and the green sweet's gap.
// With SHEETS, writes contact sheets there at 3x to compare by eye, among
// them before-after.png: photos and the scenes of its own making as
// --grey brightness --tone none --sharpen none made them and as the
// defaults make them, side by side (the README's picture).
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
#include "pictures/gaussian_blur.h"
#include "pictures/picture_codec_vips.h"
#include "pictures/picture_grey.h"
#include "pictures/picture_levels.h"
#include "pictures/picture_likeness.h"
#include "pictures/picture_reduce.h"
#include "pictures/picture_sharpen.h"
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

// Photos from other packages than those the grey was tuned on (KDE's,
// UKUI's and Ubuntu Touch's wallpapers), to see that it holds on them too:
// the files in kPhotoFolder itself, and the first picture of each of
// kHeldOutFolder's wallpapers.
constexpr char kHeldOutFolder[] = "/usr/share/wallpapers";

std::vector<Photo> HeldOutPhotos() {
  std::vector<fs::path> paths;
  if (fs::is_directory(kPhotoFolder)) {
    for (const auto& entry : fs::directory_iterator(kPhotoFolder)) {
      if (entry.is_regular_file()) paths.push_back(entry.path());
    }
  }
  if (fs::is_directory(kHeldOutFolder)) {
    for (const auto& wallpaper : fs::directory_iterator(kHeldOutFolder)) {
      const fs::path images = wallpaper.path() / "contents" / "images";
      if (!fs::is_directory(images)) continue;
      std::vector<fs::path> sizes;
      for (const auto& entry : fs::directory_iterator(images)) {
        sizes.push_back(entry.path());
      }
      std::sort(sizes.begin(), sizes.end());
      if (!sizes.empty()) paths.push_back(sizes.front());
    }
  }
  std::sort(paths.begin(), paths.end());
  std::vector<Photo> photos;
  for (const fs::path& path : paths) {
    const ColourPicture colour =
        ShrinkWithVips(PlatformFileSystem(), path.string(), Fit::kCrop);
    photos.push_back({path.string(), colour, colour});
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
  Sharpen sharpen = Sharpen::kUnsharp;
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
      {"--grey brightness --tone none --sharpen none (before)", "before",
       [](const ColourPicture& c) { return ToGrey(c, Grey::kBrightness); },
       Tone::kNone, Sharpen::kNone},
      {"default, --sharpen none", "unsharpened",
       [](const ColourPicture& c) { return ToGrey(c, Grey::kContrast); },
       Tone::kGentle, Sharpen::kNone},
  };
  return ways;
}

PictureBytes PictureOf(const Way& way, const ColourPicture& colour,
                       bool dither) {
  GreyPicture grey = way.grey(colour);
  ApplyTone(way.tone, grey);
  ApplySharpen(way.sharpen, grey);
  return dither ? DiffusedLevels(grey) : NearestLevels(grey);
}

Levels LevelsOf(const Way& way, const ColourPicture& colour, bool dither) {
  return Unpack(PictureOf(way, colour, dither));
}

std::array<float, kPictureLevels> LevelLightness() {
  std::array<float, kPictureLevels> lightness;
  for (int level = 0; level < kPictureLevels; ++level) {
    lightness[level] = Lightness(LinearLight(LevelGrey(level)));
  }
  return lightness;
}

// L* as the disc shows each pixel.
std::vector<float> LevelsLightness(const Levels& levels) {
  static const std::array<float, kPictureLevels> lightness = LevelLightness();
  std::vector<float> shown(kPicturePixels);
  std::transform(levels.begin(), levels.end(), shown.begin(),
                 [](int level) { return lightness[level]; });
  return shown;
}

// The same after a display's blur of one pixel.
std::vector<float> Shown(const Levels& levels) {
  return GaussianBlur(LevelsLightness(levels), kPictureWidth, kPictureHeight,
                      1);
}

std::vector<float> LightnessOf(const ColourPicture& colour) {
  std::vector<float> lightness(kPicturePixels);
  std::transform(colour.begin(), colour.end(), lightness.begin(),
                 [](const Rgb& p) { return LabOf(p).l; });
  return lightness;
}

float MedianOf(std::vector<float> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2,
                   values.end());
  return values[values.size() / 2];
}

// How a way did on one picture, as the disc shows it (dithered, seen
// through a display's blur of one pixel).
struct Scores {
  double likeness;  // structural similarity to the picture's lightness
  double e_score, ccpr;
  double key_shift;  // the median's L*, shown less the lightness's
  double forced;     // the share of pixels put at level 0 or 15 that
                     // plain brightness does not put there
};

// Lu, Xu and Jia's measures on neighbouring pixels, for tau 1 to 15: the
// colour contrast preserving ratio (of the pairs whose colours lie tau
// apart in CIELAB, the share whose greys do too) and the E-score, its
// harmonic mean with the colour content fidelity ratio (of the pairs whose
// greys lie tau apart, the share whose colours do too), each averaged
// over tau.
void ContrastScores(const ColourPicture& colour,
                    const std::vector<float>& shown, Scores& scores) {
  std::array<Lab, kPicturePixels> lab;
  std::transform(colour.begin(), colour.end(), lab.begin(), LabOf);
  constexpr int kTaus = 15;
  std::array<int, kTaus + 1> pairs{}, kept{}, grey_pairs{}, unfaithful{};
  const auto pair = [&](size_t i, size_t j) {
    const float colour_gap = ColourDifference(lab[i], lab[j]);
    const float grey_gap = std::fabs(shown[i] - shown[j]);
    for (int tau = 1; tau <= kTaus; ++tau) {
      if (colour_gap >= tau) {
        ++pairs[tau];
        kept[tau] += grey_gap >= tau;
      }
      if (grey_gap >= tau) {
        ++grey_pairs[tau];
        unfaithful[tau] += colour_gap < tau;
      }
    }
  };
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const size_t i = size_t(y) * kPictureWidth + x;
      if (x + 1 < kPictureWidth) pair(i, i + 1);
      if (y + 1 < kPictureHeight) pair(i, i + kPictureWidth);
    }
  }
  double ccpr = 0, e = 0;
  for (int tau = 1; tau <= kTaus; ++tau) {
    const double preserved = pairs[tau] ? double(kept[tau]) / pairs[tau] : 1;
    const double faithful =
        grey_pairs[tau] ? 1 - double(unfaithful[tau]) / grey_pairs[tau] : 1;
    ccpr += preserved;
    e += preserved + faithful > 0
             ? 2 * preserved * faithful / (preserved + faithful)
             : 0;
  }
  scores.ccpr = ccpr / kTaus;
  scores.e_score = e / kTaus;
}

double Ccpr(const ColourPicture& colour, const Levels& levels) {
  Scores scores;
  ContrastScores(colour, LevelsLightness(levels), scores);
  return scores.ccpr;
}

Scores ScoresOf(const Way& way, const ColourPicture& colour) {
  static const Way& before = Ways()[3];
  const Levels levels = LevelsOf(way, colour, true);
  const Levels plain = LevelsOf(before, colour, false);
  const std::vector<float> shown = Shown(levels);
  const std::vector<float> lightness = LightnessOf(colour);
  Scores scores;
  scores.likeness =
      Likeness(lightness, shown, kPictureWidth, kPictureHeight, 1);
  ContrastScores(colour, shown, scores);
  scores.key_shift = MedianOf(shown) - MedianOf(lightness);
  size_t forced = 0;
  for (size_t i = 0; i < kPicturePixels; ++i) {
    const bool end = levels[i] == 0 || levels[i] == kPictureLevels - 1;
    forced += end && levels[i] != plain[i];
  }
  scores.forced = double(forced) / kPicturePixels;
  return scores;
}

// The mean scores of each way on `photos`, a table.
void PrintScores(const char* title, const std::vector<Photo>& photos) {
  std::printf("\n%s, %zu photos, dithered, seen through a blur of 1 px:\n",
              title, photos.size());
  std::printf("  %-12s %9s %8s %7s %11s %11s\n", "", "likeness", "E-score",
              "CCPR", "key shift", "forced 0/15");
  for (const Way& way : Ways()) {
    double likeness = 0, e = 0, ccpr = 0, shift = 0, forced = 0;
    for (const Photo& photo : photos) {
      const Scores s = ScoresOf(way, photo.colour);
      likeness += s.likeness;
      e += s.e_score;
      ccpr += s.ccpr;
      shift += std::fabs(s.key_shift);
      forced += s.forced;
    }
    const double n = double(photos.size());
    std::printf("  %-12s %9.3f %8.3f %7.3f %8.1f L* %10.1f %%\n",
                way.short_name, likeness / n, e / n, ccpr / n, shift / n,
                100 * forced / n);
  }
}

// The pictures of the project's own making whose key or small subject
// the grey must keep.
void PrintScenes() {
  std::printf(
      "\nscenes of our own making, dithered: median L* shown (lightness's "
      "first), pixels at level 0 / 15\n");
  std::vector<KeyScene> scenes = KeyScenes();
  scenes.insert(scenes.begin(), {"sweets", SweetsOnWhite()});
  for (const KeyScene& scene : scenes) {
    std::printf("  %-9s %5.1f", scene.name.c_str(),
                MedianOf(LightnessOf(scene.colour)));
    for (const Way& way : Ways()) {
      const Levels levels = LevelsOf(way, scene.colour, true);
      const auto at = [&levels](int level) {
        return 100.0 * double(std::count(levels.begin(), levels.end(), level)) /
               kPicturePixels;
      };
      std::printf("  %s %5.1f (%3.0f/%3.0f %%)", way.short_name,
                  MedianOf(Shown(levels)), at(0), at(kPictureLevels - 1));
    }
    std::printf("\n");
  }
  std::printf("  a meadow with red flowers, likeness to its lightness:");
  for (const Way& way : Ways()) {
    std::printf(" %s %.3f", way.short_name, ScoresOf(way, Meadow()).likeness);
  }
  std::printf("\n");
  std::printf(
      "  the green sweet's level below the white's (goal: at least 2):");
  for (const Way& way : Ways()) {
    std::printf(" %s %.2f", way.short_name,
                SweetsGap(PictureOf(way, SweetsOnWhite(), true)));
  }
  std::printf("\n");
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
  std::printf("%-54s %10s %12s %15s\n", "", "mean CCPR", "median span",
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
    std::printf("%-54s %10.3f %12.1f %9ld of %zu\n", ways[w].name, Mean(ccpr),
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
  for (const SubjectScene& scene : SubjectScenes()) {
    std::printf("  %-14s", scene.name.c_str());
    for (const Way& way : ways) {
      const PictureBytes l = PictureOf(way, scene.colour, false);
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

  PrintScores("photos the grey was tuned on (mate, gnome)", photos);
  const std::vector<Photo> held_out = HeldOutPhotos();
  if (held_out.empty()) {
    std::printf(
        "\nno held-out photos: install plasma-workspace-wallpapers, "
        "ukui-wallpapers and lomiri-wallpapers-16.04 and -20.04\n");
  } else {
    PrintScores("photos it was not tuned on (KDE, UKUI, Ubuntu Touch)",
                held_out);
  }
  PrintScenes();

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
    // The same photos and scenes as prepare made them before, on the
    // left, and as it makes them by default, on the right.
    std::vector<KeyScene> shown;
    for (const char* name : kBeforeAfterPhotos) {
      const auto photo =
          std::find_if(photos.begin(), photos.end(),
                       [name](const Photo& p) { return p.name == name; });
      if (photo == photos.end()) {
        std::fprintf(stderr, "no photo %s for before-after.png\n", name);
        continue;
      }
      shown.push_back({name, photo->colour});
    }
    shown.push_back({"sweets", SweetsOnWhite()});
    for (const KeyScene& scene : KeyScenes()) shown.push_back(scene);
    constexpr int kSide = 4;
    Sheet before_after(2 * kSide, int(shown.size() + kSide - 1) / kSide, kSide);
    const PictureOptions before{Fit::kCrop, true, Grey::kBrightness,
                                Tone::kNone, Sharpen::kNone};
    for (size_t k = 0; k < shown.size(); ++k) {
      const int column = int(k) % kSide, row = int(k) / kSide;
      before_after.PutLevels(column, row,
                             Unpack(ReducePicture(shown[k].colour, before)));
      before_after.PutLevels(kSide + column, row,
                             Unpack(ReducePicture(shown[k].colour, {})));
    }
    before_after.Write(folder / "before-after.png");
    std::printf("sheets in %s\n", folder.c_str());
  }
  return 0;
}

}  // namespace
}  // namespace rovivar

int main(int argc, char** argv) { return rovivar::Run(argc, argv); }
