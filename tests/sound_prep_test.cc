// Sounds of every kind libsndfile writes, made here, turned into clips:
// rate, length, mixdown, start, fade, normalize, the 8-bit wave they are
// written as, how much of a long file is read, the errors, and parallel
// calls.
#include "prepare/sound_prep.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include "platform/file.h"
#include "process_footprint.h"
#include "sound_fixture.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;
constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

void WriteSound(const fs::path& path, int format, int rate, int channels,
                double seconds, const Wave& wave) {
  ASSERT_TRUE(TryWriteSound(path, format, rate, channels, seconds, wave))
      << path << ": " << sf_strerror(nullptr);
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
std::string FailureOf(const fs::path& path, const SoundOptions& options) {
  const int open_before = OpenDescriptors();
  std::string reason;
  try {
    PrepareSound(path.string(), options);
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
  WriteSound(path, kWav16, 48'000, 2, 6, Sine(1000, 0.5));

  const std::vector<uint8_t> clip = PrepareSound(path.string(), {});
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
    WriteSound(path, kWav16, rate, 1, 1, Sine(1000, 0.5));

    const std::vector<uint8_t> clip = PrepareSound(path.string(), {});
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
    WriteSound(path, kWav16, kClipRate, 1, double(c.frames) / kClipRate,
               [](double t, int) {
                 return std::sin(2 * kPi * 490 * t) < 0 ? -0.5 : 0.5;
               });

    const std::vector<uint8_t> clip = PrepareSound(path.string(), {});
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
    WriteSound(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, kClipRate, 2, 1,
               [&](double t, int channel) {
                 return (channel == 0 ? c.left : c.right) *
                        std::sin(2 * kPi * 1000 * t);
               });
    EXPECT_NEAR(Deviation(PrepareSound(path.string(), {})), c.deviation, 2);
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
    WriteSound(path, kWav16, c.rate, 1, 3, late_tone);

    const std::vector<uint8_t> clip =
        PrepareSound(path.string(), {c.start, false});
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
    int format;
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
      {"over full scale lowered", SF_FORMAT_WAV | SF_FORMAT_FLOAT,
       Sine(1000, 2), true, 113},
      {"over full scale clipped", SF_FORMAT_WAV | SF_FORMAT_FLOAT,
       Sine(1000, 2), false, 128},
      {"silence stays silent", kWav16, [](double, int) { return 0.0; }, true,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path path = folder.path() / "level.wav";
    WriteSound(path, c.format, kClipRate, 1, 5, c.wave);
    EXPECT_NEAR(Deviation(PrepareSound(path.string(), {0, c.normalize})),
                c.deviation, 1);
  }
}

TEST(SoundPrepTest, DitherKeepsDetailBelowOneStep) {
  // 0.4 of an 8-bit step: plain rounding would make it silence.
  constexpr double kSteps = 0.4;
  TempFolder folder;
  const fs::path path = folder.path() / "faint.wav";
  WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, kClipRate, 1, 1,
             Sine(441, kSteps / 127));
  const std::vector<uint8_t> clip = PrepareSound(path.string(), {});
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
  WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48'000, 1, 2,
             [](double t, int) {
               if (t >= 0.5 && t < 0.6) return std::nan("");
               if (t >= 1.5 && t < 1.6) return HUGE_VAL;
               return 0.5 * std::sin(2 * kPi * 1000 * t);
             });
  const std::vector<uint8_t> clip = PrepareSound(path.string(), {0, true});
  ASSERT_EQ(clip.size(), 2 * kClipRate);
  EXPECT_NEAR(Deviation(clip), 113, 1);  // the gaps do not count as peaks
  EXPECT_LE(Deviation(clip, 22'300, 26'200), 2);
  EXPECT_LE(Deviation(clip, 66'400, 70'300), 2);
  EXPECT_NEAR(Deviation(clip, 30'000, 60'000), 113, 1);
}

// Each kind of file libsndfile writes and reads back.
struct Kind {
  const char* name;
  const char* file;
  int format;
  int rate;
};

class SoundKindTest : public ::testing::TestWithParam<Kind> {};

TEST_P(SoundKindTest, ReadsAsTheSameTone) {
  const Kind& kind = GetParam();
  TempFolder folder;
  const fs::path path = folder.path() / kind.file;
  if (!TryWriteSound(path, kind.format, kind.rate, 2, 2, Sine(1000, 0.5))) {
    GTEST_SKIP() << "this libsndfile does not write " << kind.name;
  }
  const std::vector<uint8_t> clip = PrepareSound(path.string(), {});
  // Lossy ones too: libsndfile drops what their coders add at either end.
  EXPECT_EQ(clip.size(), 2 * kClipRate);
  EXPECT_NEAR(Crossings(clip), 4000, 4);
  EXPECT_NEAR(Deviation(clip, kClipRate / 2, kClipRate), 64, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SoundKindTest,
    ::testing::Values(
        Kind{"WAV 8-bit", "u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 22'050},
        Kind{"WAV 24-bit", "s24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 96'000},
        Kind{"WAV double", "f64.wav", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 32'000},
        Kind{"AIFF", "s16.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 44'100},
        Kind{"FLAC", "s24.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 48'000},
        Kind{"Ogg Vorbis", "tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS,
             44'100},
        Kind{"Ogg Opus", "tone.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48'000},
        Kind{"MP3", "tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III,
             44'100}),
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
  WriteSound(source, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48'000, 2, 6,
             Sine(1000, 0.5));
  const std::vector<uint8_t> clip = PrepareSound(source.string(), {});
  // An odd count too: the data chunk has no pad byte, which would reach
  // the track.
  const std::vector<uint8_t> odd(clip.begin(), clip.begin() + 1001);
  for (const std::vector<uint8_t>* samples : {&clip, &odd}) {
    SCOPED_TRACE(samples->size());
    const fs::path path = folder.path() / "0.wav";
    WriteBytes(path, EncodeClipWave(*samples));
    EXPECT_EQ(fs::file_size(path), kClipHeaderBytes + samples->size());

    SF_INFO info{};
    SNDFILE* wave = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(wave, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_U8);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.samplerate, int(kClipRate));
    ASSERT_EQ(info.frames, sf_count_t(samples->size()));
    std::vector<short> read(samples->size());
    EXPECT_EQ(sf_read_short(wave, read.data(), sf_count_t(read.size())),
              sf_count_t(read.size()));
    sf_close(wave);
    // libsndfile gives 8-bit sample v as (v - 128) * 256.
    for (size_t i = 0; i < read.size(); ++i) {
      ASSERT_EQ(read[i], ((*samples)[i] - 128) * 256) << i;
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
  WriteSound(path, kWav16, 48'000, 2, 6, Sine(1000, 0.5));
  Lengthen(path, 48'000 * 2 * 2, 3600);

  for (double start : {0.0, 1800.0}) {
    SCOPED_TRACE(start);
    const long long before = BytesRead();
    const std::vector<uint8_t> clip =
        PrepareSound(path.string(), {start, false});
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
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    SoundOptions options;
    std::string reason;
  };
  std::vector<Case> cases = {
      {"text.wav",
       [](const fs::path& p) {
         WriteBytes(p, {'h', 'i', '\n'});
       },
       {},
       "Format not recognised."},
      {"empty.wav",
       [](const fs::path& p) { WriteBytes(p, {}); },
       {},
       "The file is empty"},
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
       "Channel count is zero."},
      {"one-hertz.wav",
       [&](const fs::path& p) { WriteBytes(p, with(24, 1)); },
       {},
       "A sample rate of 1 Hz is outside 1000 to 768000 Hz"},
      {"two-megahertz.wav",
       [&](const fs::path& p) { WriteBytes(p, with(24, 2'000'000)); },
       {},
       "A sample rate of 2000000 Hz is outside 1000 to 768000 Hz"},
      {"short.wav",
       [](const fs::path& p) {
         WriteSound(p, kWav16, 48'000, 1, 2, Sine(1000, 0.5));
       },
       {2, false},
       "The start at 2 s is not before the end of the sound, which lasts 2 s"},
      {"shorter.flac",
       [](const fs::path& p) {
         WriteSound(p, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48'000, 1, 1.5,
                    Sine(1000, 0.5));
       },
       {1e300, false},
       "The start at 1e+300 s is not before the end of the sound, which "
       "lasts 1.5 s"},
  };
  // Root reads a file whatever its mode says.
  if (geteuid() != 0) {
    cases.push_back({"locked.wav",
                     [&](const fs::path& p) {
                       WriteBytes(p, wave);
                       fs::permissions(p, fs::perms::none);
                     },
                     {},
                     "Permission denied"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir / c.name;
    c.make(path);
    EXPECT_EQ(FailureOf(path, c.options), c.reason);
  }
}

// A file cut short is an error, not a shorter clip.
TEST(SoundPrepTest, AFileCutShortIsAnError) {
  const struct {
    const char* name;
    int format;
    double start;
    std::string reason;
  } cases[] = {
      {"cut.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 0,
       "Error : flac decoder lost sync."},
      // The stream's header tells its length; past the cut there is
      // nothing to read.
      {"cut.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2,
       "No sound could be read from 2 s on; the file may be cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path path = folder.path() / c.name;
    if (!TryWriteSound(path, c.format, kClipRate, 1, 3, Sine(1000, 0.5))) {
      GTEST_SKIP() << "this libsndfile does not write " << c.name;
    }
    fs::resize_file(path, fs::file_size(path) * 4 / 10);
    EXPECT_EQ(FailureOf(path, {c.start, false}), c.reason);
  }
}

TEST(SoundPrepTest, AStartBeforeTheSoundIsRefused) {
  TempFolder folder;
  const fs::path path = folder.path() / "tone.wav";
  WriteSound(path, kWav16, kClipRate, 1, 1, Sine(1000, 0.5));
  for (double start : {-0.5, std::nan("")}) {
    EXPECT_THROW(PrepareSound(path.string(), {start, false}),
                 std::invalid_argument);
  }
}

// Calls on many threads at once, files that open and files that do not,
// give what one call alone gives.
TEST(SoundPrepTest, ParallelCallsGiveWhatOneCallGives) {
  TempFolder folder;
  const fs::path tone = folder.path() / "tone.flac";
  const fs::path text = folder.path() / "text.wav";
  const fs::path missing = folder.path() / "missing.wav";
  WriteSound(tone, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48'000, 2, 6,
             Sine(1000, 0.5));
  WriteBytes(text, {'h', 'i', '\n'});
  const std::vector<uint8_t> alone = PrepareSound(tone.string(), {0.5, true});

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
          outcome = PrepareSound(path.string(), {0.5, true}) == alone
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
    const std::string expected = t % 3 == 0   ? "same"
                                 : t % 3 == 1 ? "Format not recognised."
                                              : "No such file or directory";
    for (int r = 0; r < kRounds; ++r) {
      EXPECT_EQ(outcomes[size_t(t * kRounds + r)], expected) << t << " " << r;
    }
  }
}

}  // namespace
}  // namespace rovivar
