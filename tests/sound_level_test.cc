// The loudness measure against its calibration, the loud level's gain and
// limiter on the signals that matter, and where a recording's sound starts.
#include "prepare/sound_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "prepare/sound_start.h"

namespace rovivar {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44'100;
const float kCeiling = float(std::pow(10.0, -1.0 / 20));

// `seconds` of `wave` (a function of time) at kRate.
std::vector<float> Make(double seconds,
                        const std::function<double(double)>& wave) {
  std::vector<float> out(size_t(seconds * kRate));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = float(wave(double(i) / kRate));
  return out;
}

std::function<double(double)> Tone(double amplitude, double from = 0,
                                   double to = 1e9) {
  return [=](double t) {
    return t >= from && t < to ? amplitude * std::sin(2 * kPi * 997 * t) : 0;
  };
}

// Steady noise of `amplitude` RMS, the same every run.
std::function<double(double)> Hiss(double amplitude) {
  auto random = std::make_shared<std::minstd_rand>(7);
  auto normal =
      std::make_shared<std::normal_distribution<double>>(0, amplitude);
  return [=](double) { return (*normal)(*random); };
}

std::function<double(double)> Sum(std::function<double(double)> a,
                                  std::function<double(double)> b) {
  return [=](double t) { return a(t) + b(t); };
}

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

TEST(SoundLevelTest, LoudnessReadsAsCalibratedAndGatesSilence) {
  // A full-scale 997 Hz sine in one channel reads -3.01 LUFS.
  EXPECT_NEAR(*Loudness(Make(3, Tone(1)), kRate), -3.01, 0.05);
  EXPECT_NEAR(*Loudness(Make(3, Tone(0.1)), kRate), -23.01, 0.05);
  // Silence around a sound hardly lowers it: the gate leaves it out, all
  // but the blocks across its edges (ungated, the half would be -26).
  EXPECT_NEAR(*Loudness(Make(4, Tone(0.1, 1, 3)), kRate), -23.01, 1);
  // A clip shorter than a block is one block.
  EXPECT_NEAR(*Loudness(Make(0.2, Tone(0.1)), kRate), -23.01, 0.1);
  EXPECT_FALSE(Loudness(Make(2, Tone(0)), kRate));
  EXPECT_FALSE(Loudness(Make(2, Tone(1e-5)), kRate));  // below -70 LUFS
  EXPECT_FALSE(Loudness({}, kRate));
}

TEST(SoundLevelTest, LoudLevelRaisesQuietSoundsAndLimitsEveryPeak) {
  const struct {
    const char* what;
    std::function<double(double)> wave;
    double loudness;  // after, LUFS; NAN: left as it was
    double gain_db;   // after against before, where loudness is NAN
  } cases[] = {
      {"quiet speech raised to the target", Tone(0.03), -14, 0},
      // Already louder than the target: not lowered, only limited.
      {"loud tone kept", Tone(0.5), NAN, 0},
      // A faint recording is raised by 24 dB at the most.
      {"faint hiss raised at most 24 dB", Hiss(0.0005), NAN, 24},
      {"silence stays silent", Tone(0), NAN, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<float> before = Make(4, c.wave);
    std::vector<float> after = before;
    BringToLoudLevel(after, kRate);
    EXPECT_LE(Peak(after), kCeiling);
    if (!std::isnan(c.loudness)) {
      EXPECT_NEAR(*Loudness(after, kRate), c.loudness, 0.2);
    } else if (Peak(before) > 0) {
      EXPECT_NEAR(20 * std::log10(Peak(after) / Peak(before)), c.gain_db, 0.01);
    } else {
      EXPECT_EQ(after, before);
    }
  }
}

TEST(SoundLevelTest, LimiterHoldsEveryPeakAndLeavesTheRest) {
  // Bursts twice full scale at 1 s and 2 s between quiet tone.
  const auto burst = [](double t) {
    const bool loud = std::fabs(t - 1) < 0.02 || std::fabs(t - 2) < 0.02;
    return (loud ? 2.0 : 0.1) * std::sin(2 * kPi * 997 * t);
  };
  const std::vector<float> before = Make(3, burst);
  std::vector<float> after = before;
  LimitPeaks(after, kRate, kCeiling);
  EXPECT_LE(Peak(after), kCeiling);
  // The bursts come down to the ceiling, not far below it.
  EXPECT_GT(Peak(after), 0.95f * kCeiling);
  // Before the first burst's look-ahead nothing changes; well after the
  // last one's release the tone is back.
  for (size_t i = 0; i < size_t(0.9 * kRate); ++i) {
    ASSERT_EQ(after[i], before[i]) << i;
  }
  const size_t late = size_t(2.9 * kRate);
  EXPECT_NEAR(after[late] / before[late], 1, 0.01);
  // A signal below the ceiling is left exactly as it is.
  std::vector<float> quiet = Make(1, Tone(0.5));
  const std::vector<float> kept = quiet;
  LimitPeaks(quiet, kRate, kCeiling);
  EXPECT_EQ(quiet, kept);
}

TEST(SoundStartTest, FindsTheFirstSoundThatStandsOut) {
  const auto room = Hiss(0.001);  // -60 dBFS
  const struct {
    const char* what;
    std::function<double(double)> wave;
    double start;  // seconds
  } cases[] = {
      {"silence throughout is not moved", Tone(0), 0},
      {"a steady hum is not moved", Hiss(0.1), 0},
      {"a sound from the first sample", Sum(room, Tone(0.1)), 0},
      {"1.5 s of room noise skipped", Sum(room, Tone(0.1, 1.5)), 1.46},
      {"digital silence skipped", Tone(0.1, 0.8), 0.76},
      // A faint rustle and a click before the voice are not its start.
      {"a rustle skipped",
       Sum(Sum(room, Tone(0.006, 0.5, 0.6)), Tone(0.1, 1.5)), 1.46},
      {"a click skipped", Sum(Sum(room, Tone(0.9, 0.5, 0.505)), Tone(0.1, 1.5)),
       1.46},
      // Past the search, the recording is taken from its beginning.
      {"a sound past the search", Sum(room, Tone(0.1, 6)), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(double(SoundStart(Make(9, c.wave), kRate)) / kRate, c.start,
                0.011);
  }
}

}  // namespace
}  // namespace rovivar
