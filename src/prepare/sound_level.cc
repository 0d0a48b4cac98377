#include "prepare/sound_level.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace rovivar {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The loudness speech should reach on the disc: about 9 dB louder than a
// phone's spoken clip, so that it stands above the 8-bit step's hiss.
constexpr double kLoudTarget = -14;  // LUFS
// A faint recording is raised at most this far, so that its noise is not
// made the loudest thing on the disc.
constexpr double kMostGain = 24;  // dB
// The limiter's ceiling: the same -1 dBFS a peak is brought to.
const float kCeiling = float(std::pow(10.0, -1.0 / 20));
constexpr double kLookAheadSeconds = 0.005;
constexpr double kReleaseSeconds = 0.1;

// Gating of the loudness measure: 400 ms blocks every 100 ms, an absolute
// gate at -70 LUFS and a relative one 10 LU below the blocks above it.
constexpr double kBlockSeconds = 0.4;
constexpr double kStepSeconds = 0.1;
constexpr double kAbsoluteGate = -70;
constexpr double kRelativeGate = -10;
constexpr double kLoudnessOffset = -0.691;

double DecibelsToGain(double db) { return std::pow(10.0, db / 20); }

// One second-order section, direct form I.
class Biquad {
 public:
  Biquad(double b0, double b1, double b2, double a1, double a2)
      : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
  double Step(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The K-weighting's high shelf (the head's effect), at `rate`.
Biquad Shelf(int rate) {
  const double f0 = 1681.974450955533;
  const double gain_db = 3.999843853973347;
  const double q = 0.7071752369554196;
  const double k = std::tan(kPi * f0 / rate);
  const double vh = std::pow(10.0, gain_db / 20);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1 + k / q + k * k;
  return Biquad((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0,
                (1 - k / q + k * k) / a0);
}

// The K-weighting's high-pass, at `rate`.
Biquad HighPass(int rate) {
  const double f0 = 38.13547087602444;
  const double q = 0.5003270373238773;
  const double k = std::tan(kPi * f0 / rate);
  const double a0 = 1 + k / q + k * k;
  return Biquad(1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0);
}

double BlockLoudness(double mean_square) {
  return kLoudnessOffset + 10 * std::log10(mean_square);
}

}  // namespace

std::optional<double> Loudness(const std::vector<float>& samples, int rate) {
  if (samples.empty()) return std::nullopt;
  Biquad shelf = Shelf(rate);
  Biquad high_pass = HighPass(rate);
  std::vector<double> squares(samples.size() + 1, 0);  // running sums
  for (size_t i = 0; i < samples.size(); ++i) {
    const double y = high_pass.Step(shelf.Step(samples[i]));
    squares[i + 1] = squares[i] + y * y;
  }
  // A clip shorter than a block is measured as one block.
  const size_t block =
      std::min(samples.size(), size_t(std::lround(kBlockSeconds * rate)));
  const size_t step = size_t(std::lround(kStepSeconds * rate));
  std::vector<double> blocks;
  for (size_t from = 0; from + block <= samples.size(); from += step) {
    const double mean = (squares[from + block] - squares[from]) / block;
    if (mean > 0 && BlockLoudness(mean) > kAbsoluteGate) blocks.push_back(mean);
  }
  if (blocks.empty()) return std::nullopt;
  double sum = 0;
  for (double mean : blocks) sum += mean;
  const double gate = BlockLoudness(sum / blocks.size()) + kRelativeGate;
  double kept = 0;
  size_t count = 0;
  for (double mean : blocks) {
    if (BlockLoudness(mean) > gate) {
      kept += mean;
      ++count;
    }
  }
  return BlockLoudness(kept / count);
}

void LimitPeaks(std::vector<float>& samples, int rate, float ceiling) {
  const size_t n = samples.size();
  if (n == 0) return;
  const size_t ahead =
      std::max<size_t>(1, std::lround(kLookAheadSeconds * rate));
  // The gain each sample needs on its own.
  std::vector<float> needed(n);
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    const float size = std::fabs(samples[i]);
    needed[i] = size > ceiling ? ceiling / size : 1.0f;
    any = any || size > ceiling;
  }
  if (!any) return;
  // The least of those within `ahead` either side, then a slow release:
  // never above what any sample close by needs.
  std::vector<float> held(n);
  std::deque<size_t> window;  // indices of rising needs, least first
  size_t next = 0;
  const float release = float(std::exp(-1.0 / (kReleaseSeconds * rate)));
  float gain = 1;
  for (size_t i = 0; i < n; ++i) {
    const size_t last = std::min(n - 1, i + ahead);
    for (; next <= last; ++next) {
      while (!window.empty() && needed[window.back()] >= needed[next]) {
        window.pop_back();
      }
      window.push_back(next);
    }
    while (window.front() + ahead < i) window.pop_front();
    gain = std::min(needed[window.front()], 1 - (1 - gain) * release);
    held[i] = gain;
  }
  // Smoothed by a mean over the same span either side, each term of which
  // is at most the gain the middle sample needs.
  std::vector<double> sums(n + 1, 0);
  for (size_t i = 0; i < n; ++i) sums[i + 1] = sums[i] + held[i];
  for (size_t i = 0; i < n; ++i) {
    const size_t from = i >= ahead ? i - ahead : 0;
    const size_t to = std::min(n, i + ahead + 1);
    const float smooth = float((sums[to] - sums[from]) / double(to - from));
    // Rounding may leave a hair above the ceiling.
    samples[i] = std::clamp(samples[i] * smooth, -ceiling, ceiling);
  }
}

void BringToLoudLevel(std::vector<float>& samples, int rate) {
  const std::optional<double> loudness = Loudness(samples, rate);
  if (loudness) {
    const double gain = std::clamp(kLoudTarget - *loudness, 0.0, kMostGain);
    const float factor = float(DecibelsToGain(gain));
    for (float& s : samples) s *= factor;
  }
  LimitPeaks(samples, rate, kCeiling);
}

void BringPeakToCeiling(std::vector<float>& samples) {
  float most = 0;
  for (float s : samples) most = std::max(most, std::fabs(s));
  if (most == 0) return;
  const float gain = kCeiling / most;
  for (float& s : samples) s *= gain;
}

}  // namespace rovivar
