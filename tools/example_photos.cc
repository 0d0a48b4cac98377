/*
 * Draws synthetic landscape photos and synthesises stereo sounds, then saves them through libvips
 * and WritePcmWave. The number k sets both the scene or pitch and the start of the Noise
 * generator, so the same k and size give the same samples again. Both writers report a failed save
 * as std::runtime_error.
 */
#include "example_photos.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file.h"
#include "vips/vips_library.h"
#include "wave_file.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

constexpr int kJpegQuality = 90;
constexpr int kSoundRate = 48'000;
constexpr int kSoundChannels = 2;
constexpr double kPi = 3.14159265358979323846;

// A small, fast generator: the pictures need grain, not good randomness.
class Noise {
 public:
  // A xorshift state of zero would stay zero for good; the added 1 keeps a start of 0 from causing
  // that.
  explicit Noise(uint64_t start) : state_(start * 0x9E3779B97F4A7C15u + 1) {}
  // Roughly normal, mean 0, standard deviation about 1.
  double Next() {
    // Four uniform draws have mean 2 and variance 4/12; multiplying by 1.732, the root of 3,
    // brings the deviation to 1. Results stay within about 3.46 of zero.
    double sum = 0;
    for (int i = 0; i < 4; ++i) sum += Uniform();
    return (sum - 2) * 1.732;
  }

 private:
  double Uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // The top 53 bits fill a double's precision, giving a value from 0 up to but not including 1.
    return double(state_ >> 11) / double(uint64_t{1} << 53);
  }
  uint64_t state_;
};

uint8_t Clamp(double v) {
  return uint8_t(v < 0 ? 0 : v > 255 ? 255 : std::lround(v));
}

std::vector<uint8_t> PhotoPixels(int k, int width, int height) {
  std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 3);
  Noise noise(uint64_t(k) + 1);
  // The remainders scatter the sun between neighbouring k: k = 1 gives 0.2 + 0.6 * 7 / 9, about
  // 0.67. Its height is at most 0.40, above the highest hills at 0.51.
  const double sun_x = 0.2 + 0.6 * ((k * 37) % 10) / 9.0;
  const double sun_y = 0.15 + 0.25 * ((k * 53) % 7) / 6.0;
  const double sun_r = 0.06 + 0.04 * (k % 3);
  const double hills = 1 + k % 4;
  const double warm = (k % 5) / 4.0;
  const double aspect = double(width) / height;
  uint8_t* out = pixels.data();
  for (int y = 0; y < height; ++y) {
    const double fy = double(y) / height;
    for (int x = 0; x < width; ++x) {
      const double fx = double(x) / width;
      // Stays between 0.51 and 0.73, so the divisions by horizon and 1 - horizon below are sound.
      const double horizon = 0.62 + 0.08 * std::sin(2 * kPi * hills * fx + k) +
                             0.03 * std::sin(2 * kPi * 3.7 * hills * fx);
      double r, g, b;
      if (fy > horizon) {  // the hills, darker towards the front
        const double shade = 90 - 60 * (fy - horizon) / (1 - horizon);
        r = shade * (0.6 + 0.3 * warm);
        g = shade * 1.1;
        b = shade * 0.5;
      } else {  // the sky, lighter towards the horizon
        const double light = 110 + 120 * fy / horizon;
        r = light * (0.55 + 0.4 * warm);
        g = light * 0.8;
        b = light * (1.05 - 0.4 * warm);
        // Scaling by the aspect measures both distances in picture heights, which keeps the sun
        // round in a wide picture.
        const double dx = (fx - sun_x) * aspect, dy = fy - sun_y;
        const double glow = std::exp(-(dx * dx + dy * dy) / (sun_r * sun_r));
        r += 200 * glow;
        g += 190 * glow;
        b += 120 * glow;
      }
      // Shared by the three channels, so it varies brightness; the smaller draws added to each
      // channel vary the tint.
      const double grain = 5 * noise.Next();
      *out++ = Clamp(r + grain + 2 * noise.Next());
      *out++ = Clamp(g + grain + 2 * noise.Next());
      *out++ = Clamp(b + grain + 2 * noise.Next());
    }
  }
  return pixels;
}

}  // namespace

void WriteExamplePhoto(int k, const fs::path& path, int width, int height) {
  StartVips();
  const std::vector<uint8_t> pixels = PhotoPixels(k, width, height);
  // The image refers to the pixels without copying them, so they must outlive it; being declared
  // first, they are destroyed last.
  const VipsImagePtr image(vips_image_new_from_memory(
      pixels.data(), pixels.size(), width, height, 3, VIPS_FORMAT_UCHAR));
  // Any extension other than exactly ".jpg", ".jpeg" included, is saved as PNG.
  const int failed =
      !image || (path.extension() == ".jpg"
                     ? vips_jpegsave(image.get(), path.c_str(), "Q",
                                     kJpegQuality, nullptr)
                     : vips_pngsave(image.get(), path.c_str(), nullptr));
  if (failed) throw std::runtime_error(path.string() + ": " + TakeVipsError());
}

void WriteExampleSound(int k, const fs::path& path, int seconds) {
  Noise hiss(uint64_t(k) + 1000);
  const double base = 110.0 * (1 + k % 4);
  std::vector<double> samples;
  samples.reserve(size_t(seconds) * kSoundRate * kSoundChannels);
  for (int second = 0; second < seconds; ++second) {
    for (int i = 0; i < kSoundRate; ++i) {
      const double t = second + double(i) / kSoundRate;
      // The third voice glides: its phase grows with t squared, so its pitch is base * (2 + 0.02
      // t), starting an octave above the base.
      const double chord = std::sin(2 * kPi * base * t) +
                           0.5 * std::sin(2 * kPi * base * 1.5 * t) +
                           0.3 * std::sin(2 * kPi * base * (2 + 0.01 * t) * t);
      for (int c = 0; c < kSoundChannels; ++c) {
        // The peak is below 1.8 * 6000 + 300 * 3.47, about 11,840, so the short cannot overflow.
        // The cast puts samples on whole 16-bit steps before scaling, and each channel draws its
        // own hiss.
        samples.push_back(short(6'000 * chord + 300 * hiss.Next()) / 32'767.0);
      }
    }
  }
  try {
    WritePcmWave(path.string(), samples, kSoundChannels, kSoundRate, {});
  } catch (const FileError& error) {
    throw std::runtime_error(error.what());
  }
}

}  // namespace rovivar
