#include "pictures/picture_grey.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "album/album.h"
#include "pictures/picture_likeness.h"
#include "pictures/picture_tone.h"

namespace rovivar {
namespace {

// The axis and gain are chosen on the picture at half its size, whose
// 2 x 2 means hold the shapes and colours but little of a photo's noise.
constexpr int kHalfWidth = kPictureWidth / 2;
constexpr int kHalfHeight = kPictureHeight / 2;
constexpr size_t kHalfPixels = size_t{kHalfWidth} * kHalfHeight;

// Colour differences smaller than this (in CIELAB) are noise or the
// gradient of a smooth area, whose grey is left to lightness.
constexpr float kNoticeable = 4;
// Beyond this a difference shows plainly on the disc, four of its levels
// apart; more of it is no gain.
constexpr float kPlain = 25;

// The grey adds gain * (a* cos(angle) + b* sin(angle)) to L*; the angles
// span half a turn, the gains' sign the other half.
constexpr int kAngles = 8;
constexpr double kHalfTurn = 3.14159265358979323846;
constexpr float kMaxGain = 0.6f;
constexpr int kGainSteps = 4;
// Colour is added only where it keeps clearly more contrast than
// lightness alone: what lightness shows well stays as it is. Its gain
// grows from none, where the best axis keeps kSomeWorth times the
// contrast lightness keeps, to all at kFullWorth.
constexpr double kSomeWorth = 1.005;
constexpr double kFullWorth = 1.085;
// The axes blended are those that keep within this share of the best's
// contrast, each weighted by how close it comes.
constexpr double kNearBest = 0.03;
// A photo's grey must correlate at least this well with its lightness,
// so that it keeps its look; unless its lightness hardly varies (a
// standard deviation below kFlatLightness), when colour is all it has.
constexpr double kKeepsLook = 0.9;
constexpr double kFlatLightness = 2;
// Nor may the colour erase what lightness shows: of the pixels one or two
// apart (an edge at half size may take two steps) that the disc shows
// kClear L* apart in lightness alone, no more than kErasedShare may come
// closer than kErased with the colour added (a green sweet on white would
// vanish into the white); and the grey's likeness to the lightness may
// fall by at most kDeparture below that of lightness alone (a meadow's
// green grass would go black).
constexpr float kClear = 8;
constexpr float kErased = 3;
constexpr double kErasedShare = 0.01;
constexpr double kDeparture = 0.06;

// An axis near one of these limits counts for less: wholly up to
// (1 - kMargin) of the limit, not at all at it, so that the choice does
// not jump as a picture crosses a limit.
constexpr double kMargin = 0.4;

// How far a measure that may reach `limit` stays from it: 1 up to
// (1 - kMargin) of the limit, 0 at the limit and past it.
double Margin(double measure, double limit) {
  return std::clamp((1 - measure / limit) / kMargin, 0.0, 1.0);
}

// The grey byte that shows an L*, from a table in steps of a quarter.
class GreyOfLightness {
 public:
  GreyOfLightness() {
    for (size_t i = 0; i < table_.size(); ++i) {
      table_[i] = SrgbByte(LuminanceOf(float(i) / kSteps));
    }
  }
  uint8_t operator()(float lightness) const {
    return table_[size_t(
        std::lround(std::clamp(lightness, 0.0f, 100.0f) * kSteps))];
  }

 private:
  static constexpr int kSteps = 4;
  std::array<uint8_t, 100 * kSteps + 1> table_;
};

// The L* the disc shows a grey byte at: that of its nearest level's grey.
class LevelLightness {
 public:
  LevelLightness() {
    for (int grey = 0; grey < 256; ++grey) {
      table_[grey] = Lightness(LinearLight(LevelGrey(NearestLevel(grey))));
    }
  }
  float operator()(uint8_t grey) const { return table_[grey]; }

 private:
  std::array<float, 256> table_;
};

// The colour along the axis is taken from its mean over the picture, so
// that adding it leaves the picture as light on the whole: its key stays.
struct Axis {
  float cos = 1, sin = 0, gain = 0, mean = 0;
};

float Chroma(const Lab& p, const Axis& axis) {
  return p.a * axis.cos + p.b * axis.sin - axis.mean;
}

// A pair of neighbouring pixels whose colours differ noticeably, and how
// much of that difference the grey should show.
struct Edge {
  size_t i, j;
  float wanted;
};

class Search {
 public:
  explicit Search(const std::array<Lab, kPicturePixels>& lab) {
    for (int y = 0; y < kHalfHeight; ++y) {
      for (int x = 0; x < kHalfWidth; ++x) {
        const size_t i = size_t(2 * y) * kPictureWidth + 2 * x;
        Lab sum{0, 0, 0};
        for (size_t j : {i, i + 1, i + kPictureWidth, i + kPictureWidth + 1}) {
          sum = {sum.l + lab[j].l, sum.a + lab[j].a, sum.b + lab[j].b};
        }
        small_[size_t(y) * kHalfWidth + x] = {sum.l / 4, sum.a / 4, sum.b / 4};
      }
    }
    for (int y = 0; y < kHalfHeight; ++y) {
      for (int x = 0; x < kHalfWidth; ++x) {
        const size_t i = size_t(y) * kHalfWidth + x;
        if (x + 1 < kHalfWidth) AddEdge(i, i + 1);
        if (y + 1 < kHalfHeight) AddEdge(i, i + kHalfWidth);
      }
    }
    std::transform(small_.begin(), small_.end(), lightness_.begin(),
                   [](const Lab& p) { return p.l; });
    flat_ = MomentsOf(Axis()).lightness < kFlatLightness * kFlatLightness;
    Kept(Axis());
    plain_ = shown_;
    likeness_.emplace(lightness_, kHalfWidth, kHalfHeight,
                      kPictureWidth / kHalfWidth);
    plain_likeness_ = (*likeness_)(plain_);
    for (int y = 0; y < kHalfHeight; ++y) {
      for (int x = 0; x < kHalfWidth; ++x) {
        const size_t i = size_t(y) * kHalfWidth + x;
        for (int d : {1, 2}) {
          if (x + d < kHalfWidth) AddClear(i, i + d);
          if (y + d < kHalfHeight) AddClear(i, i + d * kHalfWidth);
        }
      }
    }
  }

  // The colour axis and gain that keep the most contrast, or plain
  // lightness when none keeps clearly more. The gain's sign goes with
  // lightness, so that a photo's lights and darks never change places.
  // The choice changes smoothly with the picture, so that two decoders'
  // slightly different shrinks of one photo give the same grey: an axis
  // counts for less as it nears a limit, the axes that keep nearly the
  // best contrast are blended, and the gain grows gradually as the best
  // keeps clearly more than lightness alone.
  Axis Best() {
    const double plain = Kept(Axis());
    std::vector<Candidate> candidates;
    for (int n = 0; n < kAngles; ++n) {
      const double angle = kHalfTurn * n / kAngles;
      Axis axis{float(std::cos(angle)), float(std::sin(angle)), 0, 0};
      axis.mean = Mean(axis);
      const Moments m = MomentsOf(axis);
      const float sign = m.lightness_chroma < 0 ? -1.0f : 1.0f;
      for (int step = 1; step <= kGainSteps; ++step) {
        axis.gain = sign * kMaxGain * step / kGainSteps;
        const double look = LookMargin(m, axis.gain);
        if (look == 0) break;
        candidates.push_back({axis, Kept(axis), look});
      }
    }
    // Each axis's contrast counts above lightness's as far as the axis
    // stays within its limits. The costly measures are taken from the
    // most contrast down, until no axis left could come near the best.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.kept > b.kept; });
    const auto near_best = [](double best) { return (1 - kNearBest) * best; };
    double best = plain;
    size_t measured = 0;
    for (; measured < candidates.size(); ++measured) {
      Candidate& c = candidates[measured];
      if (c.kept < near_best(best)) break;
      Kept(c.axis);
      c.margin = std::min(c.margin, EdgesMargin());
      if (c.margin > 0) c.margin = std::min(c.margin, LikenessMargin());
      best = std::max(best, c.Counted(plain));
    }
    double x = 0, y = 0, weights = 0;
    for (size_t k = 0; k < measured; ++k) {
      const Candidate& c = candidates[k];
      const double weight =
          c.margin * std::max(0.0, c.Counted(plain) - near_best(best));
      x += weight * c.axis.gain * c.axis.cos;
      y += weight * c.axis.gain * c.axis.sin;
      weights += weight;
    }
    // Where lightness shows none of the colours' edges, colour is all the
    // picture has.
    const double strength = plain > 0
                                ? std::clamp((best / plain - kSomeWorth) /
                                                 (kFullWorth - kSomeWorth),
                                             0.0, 1.0)
                                : 1.0;
    if (weights == 0 || strength == 0) return Axis();
    // A blend of axes that each keep within the limits could in principle
    // pass one; it is then weakened until it keeps within them all.
    for (const double share : {1.0, 0.75, 0.5, 0.25}) {
      const double scale = share * strength / weights;
      const Axis axis = AxisOf(float(scale * x), float(scale * y));
      if (LookMargin(MomentsOf(axis), axis.gain) == 0) continue;
      Kept(axis);
      if (EdgesMargin() > 0 && LikenessMargin() > 0) return axis;
    }
    return Axis();
  }

 private:
  // An axis and gain whose grey keeps the look, the contrast it keeps,
  // and how far it stays within the limits: 1 well within, 0 at one.
  struct Candidate {
    Axis axis;
    double kept;
    double margin;
    // The contrast counted for it.
    double Counted(double plain) const {
      return plain + margin * (kept - plain);
    }
  };

  // The mean over the picture of the colour along the axis's direction.
  float Mean(const Axis& axis) const {
    float mean = 0;
    for (const Lab& p : small_) {
      mean += (p.a * axis.cos + p.b * axis.sin) / kHalfPixels;
    }
    return mean;
  }

  // The axis whose gain times its direction is (x, y).
  Axis AxisOf(float x, float y) const {
    Axis axis;
    axis.gain = std::hypot(x, y);
    if (axis.gain == 0) return axis;
    axis.cos = x / axis.gain;
    axis.sin = y / axis.gain;
    axis.mean = Mean(axis);
    return axis;
  }

  void AddEdge(size_t i, size_t j) {
    const float colour = ColourDifference(small_[i], small_[j]);
    if (colour >= kNoticeable) {
      edges_.push_back({i, j, std::min(colour, kPlain)});
    }
  }

  void AddClear(size_t i, size_t j) {
    if (std::fabs(plain_[i] - plain_[j]) >= kClear) clear_.push_back({i, j});
  }

  // How far the grey Kept last stays from erasing the edges lightness
  // shows.
  double EdgesMargin() const {
    const auto erased =
        std::count_if(clear_.begin(), clear_.end(), [this](const Pair& e) {
          return std::fabs(shown_[e.i] - shown_[e.j]) < kErased;
        });
    return clear_.empty()
               ? 1.0
               : Margin(double(erased) / double(clear_.size()), kErasedShare);
  }

  // How far the grey Kept last stays from departing from the lightness.
  double LikenessMargin() const {
    return flat_ ? 1.0
                 : Margin(plain_likeness_ - (*likeness_)(shown_), kDeparture);
  }

  // The variances of lightness and of the colour along an axis, and
  // their covariance.
  struct Moments {
    double lightness, chroma, lightness_chroma;
  };

  Moments MomentsOf(const Axis& axis) const {
    double l = 0, c = 0, ll = 0, cc = 0, lc = 0;
    for (const Lab& p : small_) {
      const double chroma = Chroma(p, axis);
      l += p.l;
      c += chroma;
      ll += double(p.l) * p.l;
      cc += chroma * chroma;
      lc += p.l * chroma;
    }
    const double n = kHalfPixels;
    return {ll / n - (l / n) * (l / n), cc / n - (c / n) * (c / n),
            lc / n - (l / n) * (c / n)};
  }

  // How far lightness plus `gain` times the colour stays from correlating
  // too little with lightness.
  static double LookMargin(const Moments& m, double gain) {
    if (m.lightness < kFlatLightness * kFlatLightness) return 1;
    const double covariance = m.lightness + gain * m.lightness_chroma;
    const double grey =
        m.lightness + 2 * gain * m.lightness_chroma + gain * gain * m.chroma;
    if (grey <= 0) return 0;
    return Margin(1 - covariance / std::sqrt(m.lightness * grey),
                  1 - kKeepsLook);
  }

  // How much of the edges' colour contrast the disc shows, each edge's
  // up to what it wants, once the grey is toned as by default and put at
  // its nearest levels: the measure contrast-preserving conversions are
  // judged by. Leaves the L* shown in shown_.
  double Kept(const Axis& axis) {
    static const GreyOfLightness grey_of;
    static const LevelLightness level_lightness;
    for (size_t i = 0; i < kHalfPixels; ++i) {
      grey_[i] = grey_of(small_[i].l + axis.gain * Chroma(small_[i], axis));
    }
    ApplyTone(Tone::kGentle, grey_.data(), grey_.size());
    std::transform(grey_.begin(), grey_.end(), shown_.begin(),
                   [](uint8_t grey) { return level_lightness(grey); });
    double kept = 0;
    for (const Edge& e : edges_) {
      kept += std::min(std::fabs(shown_[e.i] - shown_[e.j]), e.wanted);
    }
    return kept;
  }

  struct Pair {
    size_t i, j;
  };

  std::array<Lab, kHalfPixels> small_;
  std::vector<Edge> edges_;
  std::array<uint8_t, kHalfPixels> grey_;
  // L* of the picture, as the disc shows the grey Kept made last, and as
  // it shows lightness alone; the neighbours the latter shows clearly.
  std::vector<float> lightness_ = std::vector<float>(kHalfPixels);
  std::vector<float> shown_ = std::vector<float>(kHalfPixels);
  std::vector<float> plain_;
  std::vector<Pair> clear_;
  // The likeness to the lightness, and that of lightness alone.
  std::optional<LikenessTo> likeness_;
  double plain_likeness_ = 1;
  bool flat_ = false;
};

GreyPicture Brightness(const ColourPicture& colour) {
  GreyPicture grey;
  std::transform(colour.begin(), colour.end(), grey.begin(),
                 [](const Rgb& pixel) { return SrgbByte(Luminance(pixel)); });
  return grey;
}

GreyPicture Contrast(const ColourPicture& colour) {
  std::array<Lab, kPicturePixels> lab;
  std::transform(colour.begin(), colour.end(), lab.begin(), LabOf);
  const Axis axis = Search(lab).Best();
  // A grey picture, or one whose lightness shows it well, stays as its
  // brightness shows it.
  if (axis.gain == 0) return Brightness(colour);
  // The colour added is the mean of each pixel's 3 x 3 neighbourhood: the
  // eye sees colour less finely than lightness, and a camera's colour
  // noise stays out of the grey.
  std::array<float, kPicturePixels> chroma;
  std::transform(lab.begin(), lab.end(), chroma.begin(),
                 [&axis](const Lab& p) { return Chroma(p, axis); });
  GreyPicture grey;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      float sum = 0;
      int count = 0;
      for (int v = std::max(0, y - 1); v <= std::min(kPictureHeight - 1, y + 1);
           ++v) {
        for (int u = std::max(0, x - 1);
             u <= std::min(kPictureWidth - 1, x + 1); ++u) {
          sum += chroma[size_t(v) * kPictureWidth + u];
          ++count;
        }
      }
      const size_t i = size_t(y) * kPictureWidth + x;
      const float lightness =
          std::clamp(lab[i].l + axis.gain * sum / count, 0.0f, 100.0f);
      // The change added to the pixel's own luminance, so that a gain of
      // next to none gives next to its brightness.
      grey[i] = SrgbByte(Luminance(colour[i]) + LuminanceOf(lightness) -
                         LuminanceOf(lab[i].l));
    }
  }
  return grey;
}

}  // namespace

GreyPicture ToGrey(const ColourPicture& colour, Grey grey) {
  return grey == Grey::kContrast ? Contrast(colour) : Brightness(colour);
}

}  // namespace rovivar
