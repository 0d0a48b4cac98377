// Sounds of every kind a user brings, made here, turned into clips through
// the FFmpeg decoder: rate, length, mixdown, start, fade, normalize, the
// 8-bit wave they are written as, how much of a long file is read, the
// errors, and parallel calls.
#include "prepare/sound_prep.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "album_fixture.h"
#include "files/clip_wave.h"
#include "module_env.h"
#include "platform/faulty_file_system.h"
#include "platform/file.h"
#include "process_footprint.h"
#include "sound_fixture.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;
constexpr WaveKind kWav16{WaveSamples::kSigned16};
constexpr WaveKind kWavFloat{WaveSamples::kFloat32};
const std::vector<std::string> kFlac = {"-c:a", "flac"};

// The sound as it is, from its first sample: what most cases here look at.
const SoundOptions kAsItIs{0.0, SoundLevel::kNone};
const SoundOptions kPeakFromStart{0.0, SoundLevel::kPeak};

// The clip of `path` as prepare makes it, reading through `files`.
std::vector<uint8_t> Clip(const fs::path& path,
                          const SoundOptions& options = kAsItIs,
                          FileSystem& files = PlatformFileSystem()) {
  return PrepareSound(path.string(), options, ModuleEnv(files).env().sounds)
      .samples;
}

// The largest distance from silence in samples [from, to).
int Deviation(const std::vector<uint8_t>& s, size_t from, size_t to) {
  int most = 0;
  for (size_t i = from; i < to; ++i) {
    most = std::max(most, std::abs(s[i] - 128));
  }
  return most;
}

int Deviation(const std::vector<uint8_t>& s) {
  return Deviation(s, 0, s.size());
}

// Crossings of the silence level, counted by sign changes.
int Crossings(const std::vector<uint8_t>& s) {
  int count = 0;
  int sign = 0;
  for (uint8_t v : s) {
    const int now = v > 128 ? 1 : v < 128 ? -1 : 0;
    if (now != 0 && sign != 0 && now != sign) ++count;
    if (now != 0) sign = now;
  }
  return count;
}

// Where the sound first rises clearly above silence.
size_t FirstLoud(const std::vector<uint8_t>& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::abs(s[i] - 128) > 20) return i;
  }
  return s.size();
}

// Why PrepareSound refuses `path`, empty when it does not; it must keep
// no file open either way.
std::string FailureOf(const fs::path& path, const SoundOptions& options,
                      FileSystem& files = PlatformFileSystem()) {
  const int open_before = OpenDescriptors();
  std::string reason;
  try {
    Clip(path, options, files);
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), path.string());
    reason = e.reason();
  }
  EXPECT_EQ(OpenDescriptors(), open_before) << "a file was left open";
  return reason;
}

constexpr size_t kFade = kClipRate / 100;

TEST(SoundPrepTest, StereoAt48kHzBecomesAFullMonoClipAtTheClipRate) {
  TempFolder folder;
  const fs::path path = folder.path() / "tone.wav";
  WriteWave(path, kWav16, 48'000, 2, 6, Sine(1000, 0.5));

  const std::vector<uint8_t> clip = Clip(path);
  ASSERT_EQ(clip.size(), kClipSamples);
  // 1 kHz: two crossings a millisecond (a sound taken at the wrong rate
  // would be off by hundreds).
  EXPECT_NEAR(Crossings(clip), 2 * 1000 * double(kClipSamples) / kClipRate, 2);
  EXPECT_NEAR(Deviation(clip, 0, kClipSamples - kFade), 64, 2);
  EXPECT_EQ(std::count(clip.begin(), clip.end(), 0), 0);
  EXPECT_EQ(std::count(clip.begin(), clip.end(), 255), 0);
  // The fade: full before it, half way down in its middle, silent at the
  // very end.
  const size_t fade = kClipSamples - kFade;
  EXPECT_NEAR(Deviation(clip, fade - kFade, fade), 64, 2);
  EXPECT_NEAR(Deviation(clip, fade + kFade / 2 - 22, fade + kFade / 2 + 22), 32,
              4);
  EXPECT_LE(Deviation(clip, kClipSamples - 10, kClipSamples), 2);
}

TEST(SoundPrepTest, AShortSoundKeepsItsLengthWithoutAFade) {
  for (int rate : {8'000, 22'050, 44'100, 48'000, 96'000}) {
    SCOPED_TRACE(rate);
    TempFolder folder;
    const fs::path path = folder.path() / "second.wav";
    WriteWave(path, kWav16, rate, 1, 1, Sine(1000, 0.5));

    const std::vector<uint8_t> clip = Clip(path);
    ASSERT_EQ(clip.size(), kClipRate);
    EXPECT_NEAR(Crossings(clip), 2000, 2);
    // Full to the end but for the resampler's last few samples.
    EXPECT_NEAR(Deviation(clip, clip.size() - kFade, clip.size() - 20), 64, 2);
  }
}

TEST(SoundPrepTest, OnlyASoundThatGoesOnPastTheClipFades) {
  const struct {
    size_t frames;
    size_t clip;
    bool faded;
  } cases[] = {
      {kClipSamples - 1, kClipSamples - 1, false},
      {kClipSamples, kClipSamples, false},
      {kClipSamples + 1, kClipSamples, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    TempFolder folder;
    const fs::path path = folder.path() / "edge.wav";
    // A square wave: every sample is at full amplitude until it fades.
    WriteWave(path, kWav16, kClipRate, 1, double(c.frames) / kClipRate,
              [](double t, int) {
                return std::sin(2 * kPi * 490 * t) < 0 ? -0.5 : 0.5;
              });

    const std::vector<uint8_t> clip = Clip(path);
    ASSERT_EQ(clip.size(), c.clip);
    EXPECT_EQ(Deviation(clip, clip.size() - 3, clip.size()) <= 2, c.faded);
  }
}

TEST(SoundPrepTest, ChannelsAreMixedToTheirMean) {
  const struct {
    double left, right;
    int deviation;
  } cases[] = {
      {0.5, 0.5, 64},  // in phase: as loud as either
      {0.5, -0.5, 0},  // opposed: silence
      {0.8, 0.0, 51},  // one channel: half as loud
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.right);
    TempFolder folder;
    const fs::path path = folder.path() / "stereo.flac";
    WriteEncoded(path, kFlac, kClipRate, 2, 1, [&](double t, int channel) {
      return (channel == 0 ? c.left : c.right) * std::sin(2 * kPi * 1000 * t);
    });
    EXPECT_NEAR(Deviation(Clip(path)), c.deviation, 2);
  }
}

TEST(SoundPrepTest, TheClipBeginsAtTheStart) {
  // A second of silence, then a tone that starts at its peak.
  const Wave late_tone = [](double t, int) {
    return t < 1 ? 0.0 : 0.5 * std::cos(2 * kPi * 441 * (t - 1));
  };
  const struct {
    int rate;
    double start;
    size_t first_loud;
    size_t size;
  } cases[] = {
      {44'100, 0, 44'100, 132'300},
      {44'100, 1, 0, 88'200},
      {44'100, 0.25, 33'075, 121'275},
      {48'000, 0.5, 22'050, 110'250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rate << " Hz from " << c.start);
    TempFolder folder;
    const fs::path path = folder.path() / "late.wav";
    WriteWave(path, kWav16, c.rate, 1, 3, late_tone);

    const std::vector<uint8_t> clip =
        Clip(path, SoundOptions{c.start, SoundLevel::kNone});
    EXPECT_EQ(clip.size(), c.size);
    EXPECT_NEAR(double(FirstLoud(clip)), double(c.first_loud), 1);
    if (c.first_loud == 0) {
      EXPECT_NEAR(clip[0], 128 + 64, 2);
    }
  }
}

TEST(SoundPrepTest, NormalizeBringsTheTakenPeakToMinusOneDecibel) {
  const Wave quiet = Sine(1000, 0.1);
  const struct {
    const char* what;
    WaveKind format;
    Wave wave;
    bool normalize;
    int deviation;
  } cases[] = {
      {"quiet as it is", kWav16, quiet, false, 13},
      {"quiet raised", kWav16, quiet, true, 113},
      // Only the part taken counts: a loud end past the clip does not
      // hold the rest down.
      {"loud past the clip", kWav16,
       [](double t, int) {
         return (t < 4.5 ? 0.1 : 0.9) * std::sin(2 * kPi * 1000 * t);
       },
       true, 113},
      // Floats may go past full scale: lowered, not clipped.
      {"over full scale lowered", kWavFloat, Sine(1000, 2), true, 113},
      {"over full scale clipped", kWavFloat, Sine(1000, 2), false, 128},
      {"silence stays silent", kWav16, [](double, int) { return 0.0; }, true,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path path = folder.path() / "level.wav";
    WriteWave(path, c.format, kClipRate, 1, 5, c.wave);
    EXPECT_NEAR(Deviation(Clip(path, c.normalize ? kPeakFromStart : kAsItIs)),
                c.deviation, 1);
  }
}

// What prepare makes of a quiet voice memo by default, against --start 0
// --level none: the clip begins where the voice begins, loud enough to stand
// above the 8-bit step, and no sample reaches either end.
TEST(SoundPrepTest, ByDefaultAClipStartsWithItsSoundAndIsLoud) {
  TempFolder folder;
  const fs::path path = folder.path() / "memo.wav";
  // 1.5 s of faint room noise, then a voice-like tone at -30 dBFS.
  WriteWave(path, kWav16, 48'000, 1, 7, [](double t, int) {
    const double hiss = 0.001 * std::sin(2 * kPi * 3001 * t * t);
    return hiss + (t >= 1.5 ? 0.045 * std::sin(2 * kPi * 300 * t) : 0);
  });
  const std::vector<uint8_t> plain = Clip(path);
  const std::vector<uint8_t> clip = Clip(path, SoundOptions{});
  const auto voice_from = [](const std::vector<uint8_t>& s) {
    size_t i = 0;
    while (i < s.size() && std::abs(s[i] - 128) <= 3) ++i;
    return double(i) / kClipRate;
  };
  EXPECT_NEAR(voice_from(plain), 1.5, 0.01);
  EXPECT_NEAR(voice_from(clip), 0.04, 0.015);
  // A steady tone at -14 LUFS peaks at -11 dBFS, 36 steps.
  EXPECT_LE(Deviation(plain), 7);
  EXPECT_GE(Deviation(clip), 33);
  EXPECT_LE(Deviation(clip), 114);
  // From the voice on, the default clip is the voice scaled, not cut
  // short: it lasts the whole clip.
  EXPECT_EQ(clip.size(), kClipSamples);
  EXPECT_GE(Deviation(clip, kClipSamples - kClipRate, kClipSamples - 500), 33);
}

TEST(SoundPrepTest, DitherKeepsDetailBelowOneStep) {
  // 0.4 of an 8-bit step: plain rounding would make it silence.
  constexpr double kSteps = 0.4;
  TempFolder folder;
  const fs::path path = folder.path() / "faint.wav";
  WriteWave(path, kWavFloat, kClipRate, 1, 1, Sine(441, kSteps / 127));
  const std::vector<uint8_t> clip = Clip(path);
  double along = 0;
  double power = 0;
  for (size_t i = 0; i < clip.size(); ++i) {
    const double sine = std::sin(2 * kPi * 441 * double(i) / kClipRate);
    along += (clip[i] - 128) * sine;
    power += sine * sine;
  }
  EXPECT_NEAR(along / power, kSteps, 0.05);
  EXPECT_LE(Deviation(clip), 1);  // the noise stays within a step
}

TEST(SoundPrepTest, NotANumberInAFloatFileIsSilence) {
  TempFolder folder;
  const fs::path path = folder.path() / "holes.wav";
  WriteWave(path, kWavFloat, 48'000, 1, 2, [](double t, int) {
    if (t >= 0.5 && t < 0.6) return std::nan("");
    if (t >= 1.5 && t < 1.6) return HUGE_VAL;
    return 0.5 * std::sin(2 * kPi * 1000 * t);
  });
  const std::vector<uint8_t> clip = Clip(path, kPeakFromStart);
  ASSERT_EQ(clip.size(), 2 * kClipRate);
  EXPECT_NEAR(Deviation(clip), 113, 1);  // the gaps do not count as peaks
  EXPECT_LE(Deviation(clip, 22'300, 26'200), 2);
  EXPECT_LE(Deviation(clip, 66'400, 70'300), 2);
  EXPECT_NEAR(Deviation(clip, 30'000, 60'000), 113, 1);
}

// Each kind of file a user brings: plain waves written here, the rest
// encoded by the ffmpeg command, a video's sound track among them.
struct Kind {
  const char* name;
  const char* file;
  WaveKind wave;                  // the plain wave, or the encoder's source
  std::vector<std::string> args;  // ffmpeg's, empty for a plain wave
  int rate;
  // Whether the clip is as long as the sound to the sample; else a
  // coder's padding, where the file does not say all of it to trim, may
  // add up to kPadding, or its last frame lose a few milliseconds.
  bool exact;
};

constexpr size_t kPadding = 3'000;

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

// A moving picture beside the sound, as a camera or a phone records it.
std::vector<std::string> WithVideo(const std::string& video,
                                   std::vector<std::string> audio) {
  std::vector<std::string> args = {
      "-f",        "lavfi", "-i", "color=c=blue:s=64x48:r=10",
      "-shortest", "-c:v",  video};
  args.insert(args.end(), audio.begin(), audio.end());
  return args;
}

class SoundKindTest : public ::testing::TestWithParam<Kind> {};

TEST_P(SoundKindTest, ReadsAsTheSameTone) {
  const Kind& kind = GetParam();
  TempFolder folder;
  const fs::path path = folder.path() / kind.file;
  if (kind.args.empty()) {
    WriteWave(path, kind.wave, kind.rate, 2, 2, Sine(1000, 0.5));
  } else {
    WriteEncoded(path, kind.args, kind.rate, 2, 2, Sine(1000, 0.5), kind.wave);
  }
  const std::vector<uint8_t> clip = Clip(path);
  if (kind.exact) {
    EXPECT_EQ(clip.size(), 2 * kClipRate);
  } else {
    EXPECT_GE(clip.size(), 2 * kClipRate - 200);
    EXPECT_LE(clip.size(), 2 * kClipRate + kPadding);
  }
  // 1 kHz over the middle second and a half, away from a coder's edges.
  const std::vector<uint8_t> middle(clip.begin() + kClipRate / 4,
                                    clip.begin() + 7 * kClipRate / 4);
  EXPECT_NEAR(Crossings(middle), 3000, 4);
  EXPECT_NEAR(Deviation(clip, kClipRate / 2, kClipRate), 64, 4);
}

const WaveKind kWavS24{WaveSamples::kSigned24};

INSTANTIATE_TEST_SUITE_P(
    Kinds, SoundKindTest,
    ::testing::Values(
        Kind{
            "WAV 8-bit", "u8.wav", {WaveSamples::kUnsigned8}, {}, 22'050, true},
        Kind{"WAV 24-bit", "s24.wav", kWavS24, {}, 96'000, true},
        Kind{
            "WAV 32-bit", "s32.wav", {WaveSamples::kSigned32}, {}, 8'000, true},
        Kind{
            "WAV double", "f64.wav", {WaveSamples::kFloat64}, {}, 32'000, true},
        Kind{"WAV extensible float",
             "fx.wav",
             {WaveSamples::kFloat32, true},
             {},
             44'100,
             true},
        Kind{"WAV IMA ADPCM",
             "ima.wav",
             kWav16,
             {"-c:a", "adpcm_ima_wav"},
             22'050,
             false},
        Kind{"AIFF", "s16.aiff", kWav16, {"-c:a", "pcm_s16be"}, 44'100, true},
        Kind{"FLAC", "s24.flac", kWavS24, {"-c:a", "flac"}, 48'000, true},
        Kind{"Ogg Vorbis",
             "tone.ogg",
             kWav16,
             {"-c:a", "libvorbis"},
             44'100,
             true},
        Kind{
            "Ogg Opus", "tone.opus", kWav16, {"-c:a", "libopus"}, 48'000, true},
        Kind{"MP3", "tone.mp3", kWav16, {"-c:a", "libmp3lame"}, 44'100, true},
        Kind{"M4A AAC", "memo.m4a", kWav16, {"-c:a", "aac"}, 44'100, false},
        Kind{"M4A ALAC",
             "memo-alac.m4a",
             kWav16,
             {"-c:a", "alac"},
             44'100,
             true},
        Kind{"raw AAC", "tone.aac", kWav16, {"-c:a", "aac"}, 44'100, false},
        Kind{"3GP AAC", "phone.3gp", kWav16, {"-c:a", "aac"}, 16'000, false},
        Kind{"WMA", "tone.wma", kWav16, {"-c:a", "wmav2"}, 44'100, false},
        Kind{"MP4 video", "film.mp4", kWav16,
             WithVideo("mpeg4", {"-c:a", "aac"}), 48'000, false},
        Kind{"MOV video", "film.mov", kWav16,
             WithVideo("mpeg4", {"-c:a", "aac"}), 48'000, false},
        Kind{"MKV video", "film.mkv", kWav16,
             WithVideo("mpeg4", {"-c:a", "libvorbis"}), 48'000, false},
        Kind{"WebM video", "film.webm", kWav16,
             WithVideo("libvpx", {"-deadline", "realtime", "-c:a", "libopus"}),
             48'000, true},
        Kind{"AVI video", "film.avi", kWav16,
             WithVideo("mpeg4", {"-c:a", "libmp3lame"}), 44'100, false}),
    [](const ::testing::TestParamInfo<Kind>& info) {
      std::string name = info.param.name;
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(c); },
          '_');
      return name;
    });

TEST(SoundPrepTest, TheClipWaveReadsBackAsEightBitMonoAtTheClipRate) {
  TempFolder folder;
  const fs::path source = folder.path() / "source.flac";
  WriteEncoded(source, kFlac, 48'000, 2, 6, Sine(1000, 0.5));
  const std::vector<uint8_t> clip = Clip(source);
  // An odd count too: the data chunk has no pad byte, which would reach
  // the track.
  const std::vector<uint8_t> odd(clip.begin(), clip.begin() + 1001);
  for (const std::vector<uint8_t>* samples : {&clip, &odd}) {
    SCOPED_TRACE(samples->size());
    const fs::path path = folder.path() / "0.wav";
    WriteBytes(path, EncodeClipWave(*samples));
    EXPECT_EQ(fs::file_size(path), kClipHeaderBytes + samples->size());

    // As FFmpeg reads it, not only as the project's own probe does.
    const SoundFormat format = FfmpegDecoder().Probe(path.string());
    EXPECT_TRUE(format.is_wave);
    EXPECT_EQ(format.sample_kind, SampleKind::kUnsigned);
    EXPECT_EQ(format.bits, 8);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.sample_rate, int(kClipRate));
    EXPECT_EQ(format.frames, int64_t(samples->size()));
    const DecodedSound read = FfmpegDecoder().Decode(
        path.string(), {0, int(kClipRate), samples->size() + 1});
    ASSERT_EQ(read.samples.size(), samples->size());
    for (size_t i = 0; i < read.samples.size(); ++i) {
      ASSERT_EQ(read.samples[i], ((*samples)[i] - 128) / 128.0f) << i;
    }
  }
  // A full clip fills the track's bytes exactly.
  EXPECT_EQ(kClipHeaderBytes + clip.size(), kTrackSamples);
}

// Makes a WAV file's header claim `seconds` of sound and gives the file
// that length; the sound past what was written reads as zeros and takes
// no space.
void Lengthen(const fs::path& path, int bytes_a_second, double seconds) {
  std::vector<uint8_t> bytes = ReadBytes(path);
  const std::string data = "data";
  const auto at =
      std::search(bytes.begin(), bytes.end(), data.begin(), data.end());
  ASSERT_NE(at, bytes.end());
  const size_t data_at = size_t(at - bytes.begin()) + 8;
  const uint32_t data_size = uint32_t(seconds * bytes_a_second);
  const uint32_t riff_size = uint32_t(data_at - 8) + data_size;
  for (int i = 0; i < 4; ++i) {
    bytes[4 + i] = uint8_t(riff_size >> (8 * i));
    bytes[data_at - 4 + i] = uint8_t(data_size >> (8 * i));
  }
  WriteBytes(path, bytes);
  fs::resize_file(path, data_at + data_size);
}

TEST(SoundPrepTest, AnHourLongFileIsReadOnlyAsFarAsTheClip) {
  TempFolder folder;
  const fs::path path = folder.path() / "hour.wav";
  WriteWave(path, kWav16, 48'000, 2, 6, Sine(1000, 0.5));
  Lengthen(path, 48'000 * 2 * 2, 3600);

  for (double start : {0.0, 1800.0}) {
    SCOPED_TRACE(start);
    const long long before = BytesRead();
    const std::vector<uint8_t> clip =
        Clip(path, SoundOptions{start, SoundLevel::kNone});
    // Four seconds are 768,000 bytes of this file.
    EXPECT_LT(BytesRead() - before, 1'200'000);
    EXPECT_EQ(clip.size(), kClipSamples);
  }
}

TEST(SoundPrepTest, ErrorsSayWhichFileAndWhy) {
  TempFolder folder;
  const fs::path dir = folder.path();
  const std::vector<uint8_t> wave =
      EncodeClipWave(std::vector<uint8_t>(100, 128));
  // A clip wave's header with its channels (offset 22) or rate (24) set.
  const auto with = [&](size_t offset, uint32_t value) {
    std::vector<uint8_t> bytes = wave;
    for (int i = 0; i < (offset == 22 ? 2 : 4); ++i) {
      bytes[offset + i] = uint8_t(value >> (8 * i));
    }
    return bytes;
  };
  const auto text = [](const fs::path& p) { WriteBytes(p, {'h', 'i', '\n'}); };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    SoundOptions options;
    std::string reason;
  };
  std::vector<Case> cases = {
      {"text.wav",
       text,
       {},
       "not a sound file of a known kind, or a damaged one (Invalid data "
       "found when processing input)"},
      // Taken for MP4 by its name, and found to be none.
      {"text.m4a",
       text,
       {},
       "not a complete MP4 file: its index is missing (moov atom not found)"},
      {"empty.wav",
       [](const fs::path& p) { WriteBytes(p, {}); },
       {},
       "the file is empty"},
      {"missing.wav", [](const fs::path&) {}, {}, "No such file or directory"},
      {"folder.wav",
       [](const fs::path& p) { fs::create_directory(p); },
       {},
       "Is a directory"},
      // A FIFO would hang an open that waits for a writer.
      {"fifo.wav",
       [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       {},
       "Not a regular file"},
      {"no-channels.wav",
       [&](const fs::path& p) { WriteBytes(p, with(22, 0)); },
       {},
       "the file holds no sound track"},
      {"one-hertz.wav",
       [&](const fs::path& p) { WriteBytes(p, with(24, 1)); },
       {},
       "a sample rate of 1 Hz is outside 1,000 to 768,000 Hz"},
      {"two-megahertz.wav",
       [&](const fs::path& p) { WriteBytes(p, with(24, 2'000'000)); },
       {},
       "a sample rate of 2,000,000 Hz is outside 1,000 to 768,000 Hz"},
      // A phone's video without its sound, or a picture named as a sound.
      {"silent-film.mp4",
       [](const fs::path& p) {
         RunFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=64x48:r=10", "-t", "1",
                    "-c:v", "mpeg4", p.string()});
       },
       {},
       "the file holds no sound track"},
      {"picture.wav",
       [](const fs::path& p) {
         RunFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=64x48", "-frames:v",
                    "1", "-f", "image2", "-c:v", "png", p.string()});
       },
       {},
       "the file holds no sound track"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir / c.name;
    c.make(path);
    EXPECT_EQ(FailureOf(path, c.options), c.reason);
  }
  // A file the system does not let this user read, for any user.
  const fs::path locked = dir / "locked.wav";
  WriteBytes(locked, wave);
  FaultyFileSystem faulty;
  faulty.Add({FaultAt::kOpenForReading, locked.u8string(), "Permission denied",
              FileError::Kind::kNotRead});
  EXPECT_EQ(FailureOf(locked, {}, faulty), "Permission denied");
}

// A file cut short is an error, not a shorter clip, as far as the clip
// reaches into it: the decoder's own reason, or a sound that stops well
// before the length its file states.
TEST(SoundPrepTest, AFileCutShortIsAnError) {
  const struct {
    const char* name;
    std::vector<std::string> args;  // empty for a plain wave
    double start;
    std::string reason;  // how it begins
  } cases[] = {
      // (A wave cut between two samples states only what it holds, and
      // plays that, as the album maker would.)
      {"cut-odd.wav",
       {},
       0,
       "damaged or cut short: its sound stops decoding (Invalid data found "
       "when processing input: Invalid PCM packet"},
      {"cut.flac", kFlac, 0,
       "damaged or cut short: its sound stops decoding (Invalid data found "
       "when processing input: decode_frame() failed)"},
      {"cut.mp3", {"-c:a", "libmp3lame"}, 2, "its sound stops at 1.17"},
      // Its index first, as a phone writes it for streaming: the samples
      // it indexes past the cut are not there.
      {"cut-index-first.m4a",
       {"-c:a", "aac", "-movflags", "+faststart"},
       0,
       "damaged or cut short: its sound stops decoding (Invalid data found "
       "when processing input: Input buffer exhausted"},
      // Its index last, as most recorders write it: gone with the cut.
      {"cut-index-last.m4a",
       {"-c:a", "aac"},
       0,
       "not a complete MP4 file: its index is missing (moov atom not found)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path path = folder.path() / c.name;
    if (c.args.empty()) {
      WriteWave(path, kWav16, kClipRate, 1, 3, Sine(1000, 0.5));
    } else {
      WriteEncoded(path, c.args, kClipRate, 1, 3, Sine(1000, 0.5));
    }
    const uintmax_t cut = fs::file_size(path) * 4 / 10;
    fs::resize_file(path, cut | 1);
    const std::string reason =
        FailureOf(path, SoundOptions{c.start, SoundLevel::kNone});
    EXPECT_EQ(reason.substr(0, c.reason.size()), c.reason) << reason;
  }
}

TEST(SoundPrepTest, AStartThatIsNotAFiniteTimeIsRefused) {
  TempFolder folder;
  const fs::path path = folder.path() / "tone.wav";
  WriteWave(path, kWav16, kClipRate, 1, 1, Sine(1000, 0.5));
  for (double start : {-0.5, std::nan(""), HUGE_VAL}) {
    EXPECT_EQ(FailureOf(path, SoundOptions{start, SoundLevel::kNone}),
              "the start of a sound must be 0 s or later");
  }
}

// A sound shorter than the start is taken from its beginning and says so;
// one that reaches past the start is taken from there.
TEST(SoundPrepTest, ASoundThatEndsBeforeTheStartIsTakenFromItsBeginning) {
  const struct {
    const char* name;
    std::vector<std::string> args;  // empty for a plain wave
    double start;
    bool from_beginning;
    double seconds;
    size_t size;
  } cases[] = {
      {"short.wav", {}, 2, true, 2, 2 * kClipRate},
      {"short-too.wav", {}, 1e300, true, 2, 2 * kClipRate},
      {"long-enough.wav", {}, 1.5, false, -1, kClipRate / 2},
      {"memo.m4a", {"-c:a", "aac"}, 10, true, 2, 2 * kClipRate},
      {"memo-enough.m4a", {"-c:a", "aac"}, 1, false, -1, kClipRate},
      {"song.mp3", {"-c:a", "libmp3lame"}, 2.5, true, 2, 2 * kClipRate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path path = folder.path() / c.name;
    if (c.args.empty()) {
      WriteWave(path, kWav16, 48'000, 2, 2, Sine(1000, 0.5));
    } else {
      WriteEncoded(path, c.args, 48'000, 2, 2, Sine(1000, 0.5));
    }
    const PreparedSound sound =
        PrepareSound(path.string(), SoundOptions{c.start, SoundLevel::kNone},
                     FfmpegDecoder());
    EXPECT_EQ(sound.from_beginning, c.from_beginning);
    EXPECT_NEAR(sound.seconds, c.seconds, 0.03);
    EXPECT_GE(sound.samples.size(), c.size - 10);
    EXPECT_LE(sound.samples.size(), c.size + kPadding);
    EXPECT_NEAR(Deviation(sound.samples, 2'000, 3'000), 64, 4);
  }
}

// Calls on many threads at once, files that open and files that do not,
// give what one call alone gives.
TEST(SoundPrepTest, ParallelCallsGiveWhatOneCallGives) {
  TempFolder folder;
  const fs::path tone = folder.path() / "tone.m4a";
  const fs::path text = folder.path() / "text.wav";
  const fs::path missing = folder.path() / "missing.wav";
  WriteEncoded(tone, {"-c:a", "aac"}, 48'000, 2, 6, Sine(1000, 0.5));
  WriteBytes(text, {'h', 'i', '\n'});
  const std::vector<uint8_t> alone =
      Clip(tone, SoundOptions{0.5, SoundLevel::kPeak});

  constexpr int kThreads = 8;
  constexpr int kRounds = 6;
  std::vector<std::string> outcomes(kThreads * kRounds);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int r = 0; r < kRounds; ++r) {
        const fs::path& path = t % 3 == 0 ? tone : t % 3 == 1 ? text : missing;
        std::string& outcome = outcomes[size_t(t * kRounds + r)];
        try {
          outcome = Clip(path, SoundOptions{0.5, SoundLevel::kPeak}) == alone
                        ? "same"
                        : "different";
        } catch (const FileError& e) {
          outcome = e.reason();
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) {
    const std::string expected =
        t % 3 == 0   ? "same"
        : t % 3 == 1 ? "not a sound file of a known kind, or a damaged one "
                       "(Invalid data found when processing input)"
                     : "No such file or directory";
    for (int r = 0; r < kRounds; ++r) {
      EXPECT_EQ(outcomes[size_t(t * kRounds + r)], expected) << t << " " << r;
    }
  }
}

}  // namespace
}  // namespace rovivar
