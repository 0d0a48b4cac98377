// The FFmpeg decoder against the ffmpeg command, its failures across the
// module's boundary, a two-hour video's sound, and rovivar-cli, which
// starts without FFmpeg and opens the module only for sounds that are not
// plain waves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "album_fixture.h"
#include "files/clip_wave.h"
#include "module_env.h"
#include "module_files.h"
#include "platform/faulty_file_system.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "prepare/sound_prep.h"
#include "process.h"
#include "process_footprint.h"
#include "program_copy.h"
#include "sound/sound_module.h"
#include "sound_fixture.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;
constexpr size_t kBlock = kClipRate / 100;  // 10 ms

// A voice's worth of shape: a tone in bursts of uneven length, so that the
// loudness over time matches at one shift only.
double Bursts(double t, int) {
  const double loud = std::fmod(t * 1.7 + 0.3 * std::sin(t * 5), 1.0) < 0.4;
  return (loud ? 0.6 : 0.06) * std::sin(2 * kPi * 440 * t);
}

// The loudness of each 10 ms.
std::vector<double> Envelope(const std::vector<float>& samples) {
  std::vector<double> envelope;
  for (size_t at = 0; at + kBlock <= samples.size(); at += kBlock) {
    double power = 0;
    for (size_t i = at; i < at + kBlock; ++i) power += samples[i] * samples[i];
    envelope.push_back(std::sqrt(power / kBlock));
  }
  return envelope;
}

// The correlation of `a` shifted by `lag` blocks against `b`.
double Correlation(const std::vector<double>& a, const std::vector<double>& b,
                   int lag) {
  double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  int n = 0;
  for (int i = 0; i < int(b.size()); ++i) {
    const int j = i + lag;
    if (j < 0 || j >= int(a.size())) continue;
    sa += a[j];
    sb += b[i];
    saa += a[j] * a[j];
    sbb += b[i] * b[i];
    sab += a[j] * b[i];
    ++n;
  }
  const double cov = sab - sa * sb / n;
  return cov / std::sqrt((saa - sa * sa / n) * (sbb - sb * sb / n));
}

// The ffmpeg command's own decoding of `path`, mono at the clip rate.
std::vector<float> DecodedByFfmpeg(const fs::path& path, const fs::path& raw) {
  RunFfmpeg({"-i", path.string(), "-ac", "1", "-ar", std::to_string(kClipRate),
             "-f", "f32le", raw.string()});
  const std::vector<uint8_t> bytes = ReadBytes(raw);
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

TEST(SoundDecoderTest, APhonesSoundsMatchTheFfmpegCommandsDecoding) {
  const struct {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"memo.m4a", {"-c:a", "aac", "-b:a", "64k"}},
      {"film.mp4",
       {"-f", "lavfi", "-i", "color=c=green:s=64x48:r=10", "-shortest", "-c:v",
        "mpeg4", "-c:a", "aac"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path path = folder.path() / c.name;
    WriteEncoded(path, c.args, 48'000, 1, 3, Bursts);
    const std::vector<float> theirs =
        DecodedByFfmpeg(path, folder.path() / "theirs.raw");
    const PreparedSound sound =
        PrepareSound(path.string(), {}, FfmpegDecoder());
    std::vector<float> ours;
    for (uint8_t v : sound.samples) ours.push_back((v - 128) / 127.0f);

    const std::vector<double> a = Envelope(ours);
    const std::vector<double> b = Envelope(theirs);
    ASSERT_GT(a.size(), 250u);
    EXPECT_NEAR(double(a.size()), double(b.size()), 5);
    int best_lag = 0;
    double best = -1;
    for (int lag = -10; lag <= 10; ++lag) {
      const double r = Correlation(a, b, lag);
      if (r > best) best = r, best_lag = lag;
    }
    // Within a decoder's delay (20 ms), and as loud.
    EXPECT_LE(std::abs(best_lag), 2);
    EXPECT_GT(best, 0.98);
    double ours_power = 0, theirs_power = 0;
    for (double v : a) ours_power += v;
    for (double v : b) theirs_power += v;
    EXPECT_NEAR(ours_power / theirs_power, 1, 0.05);
  }
}

// A voice memo as older phones record it: AMR-NB, 160 samples a frame at
// 8,000 a second (no encoder is at hand, so the frames are made here; all
// zero bits decode to some quiet sound).
TEST(SoundDecoderTest, AnAmrVoiceMemoDecodes) {
  TempFolder folder;
  const fs::path path = folder.path() / "memo.amr";
  const std::string magic = "#!AMR\n";
  std::vector<uint8_t> bytes(magic.begin(), magic.end());
  constexpr int kFrames = 100;              // 2 seconds
  constexpr uint8_t kMode122 = 7 << 3 | 4;  // 12.2 kbit/s, quality good
  for (int i = 0; i < kFrames; ++i) {
    bytes.push_back(kMode122);
    bytes.insert(bytes.end(), 31, 0);
  }
  WriteBytes(path, bytes);
  const SoundFormat format = FfmpegDecoder().Probe(path.string());
  EXPECT_EQ(format.format_name, "AMR");
  EXPECT_EQ(format.encoding_name, "AMR-NB");
  EXPECT_EQ(format.sample_rate, 8'000);
  const PreparedSound sound = PrepareSound(path.string(), {}, FfmpegDecoder());
  EXPECT_NEAR(double(sound.samples.size()), 2.0 * kClipRate, 10);
}

// What fails in the module's decoder comes back as it was thrown, with
// its kind and FFmpeg's own words for the failure, which the module's
// copy of the log callback, the process's only one, keeps; it reads
// through the file system the program hands in.
TEST(SoundDecoderTest, TheModulesFailuresComeBackWithTheirKindAndWords) {
  TempFolder folder;
  const fs::path memo = folder.path() / "memo.m4a";
  WriteEncoded(memo, {"-c:a", "aac"}, 48'000, 2, 2, Sine(440, 0.5));
  const fs::path text = folder.path() / "text.m4a";
  WriteBytes(text, {'h', 'i', '\n'});
  const fs::path locked = folder.path() / "locked.m4a";
  fs::copy_file(memo, locked);
  FaultyFileSystem faulty;
  faulty.Add({FaultAt::kRead, "locked.m4a", "Input/output error",
              FileError::Kind::kNotRead});
  const ModuleEnv modules(faulty);
  const SoundDecoder& decoder = modules.env().sounds;

  EXPECT_TRUE(decoder.Probe(memo.string()).is_sound);
  const SoundFormat not_sound = decoder.Probe(text.string());
  EXPECT_FALSE(not_sound.is_sound);
  EXPECT_EQ(
      not_sound.reason,
      "not a complete MP4 file: its index is missing (moov atom not found)");
  const struct {
    fs::path path;
    FileError::Kind kind;
  } cases[] = {
      {text, FileError::Kind::kMalformed},
      {folder.path() / "missing.m4a", FileError::Kind::kNotThere},
      {locked, FileError::Kind::kNotRead},
  };
  const SoundRequest request{0, int(kClipRate), kClipSamples + 1};
  for (const auto& c : cases) {
    try {
      decoder.Decode(c.path.string(), request);
      ADD_FAILURE() << c.path << " decoded";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), c.path.string());
      EXPECT_FALSE(error.reason().empty());
      EXPECT_EQ(error.kind(), c.kind) << c.path << ": " << error.reason();
    }
  }
  EXPECT_EQ(
      decoder.Decode(memo.string(), {0, int(kClipRate), 1000}).samples.size(),
      1000u);
}

TEST(SoundDecoderTest, AModuleThatDoesNotLoadFailsTheCallThatNeededIt) {
  TempFolder folder;
  const fs::path broken = folder.path() / "rovivar-sound.so";
  WriteBytes(broken, std::vector<uint8_t>(100, 'a'));
  const std::unique_ptr<SoundDecoder> module =
      ModuleSoundDecoder(PlatformFileSystem(), {broken.string()});
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      module->Probe("any.m4a");
      ADD_FAILURE() << "probed";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), broken.string());
      EXPECT_EQ(error.reason(), "invalid ELF header");
      EXPECT_EQ(error.kind(), FileError::Kind::kNotSupported);
    }
  }
}

// Only what reaches the disc is decoded: a two-hour video's sound from
// its start, its middle or its end reads its index and a few seconds of
// sound, never the sound before the start nor the rest of the film.
TEST(SoundDecoderTest, ATwoHourVideosSoundIsReadOnlyWhereTheClipIs) {
  TempFolder folder;
  const fs::path minute = folder.path() / "minute.mp4";
  const fs::path film = folder.path() / "film.mp4";
  // Silence at a low rate and a still picture keep two hours small on
  // disk: about a megabyte.
  RunFfmpeg({"-f",           "lavfi", "-i",   "anullsrc=r=8000:cl=mono",
             "-f",           "lavfi", "-i",   "color=c=gray:s=16x16:r=1",
             "-t",           "60",    "-c:a", "aac",
             "-b:a",         "8k",    "-c:v", "mpeg4",
             "-q:v",         "31",    "-g",   "600",
             minute.string()});
  RunFfmpeg({"-stream_loop", "119", "-i", minute.string(), "-c", "copy",
             film.string()});
  const long long film_size = (long long)fs::file_size(film);
  const SoundRequest request{0, int(kClipRate), kClipSamples + 1};
  const SoundDecoder& decoder = FfmpegDecoder();
  long long read_from_start = -1;
  for (double start : {0.0, 3'600.0, 7'190.0}) {
    SCOPED_TRACE(start);
    SoundRequest at = request;
    at.start_seconds = start;
    const long long before = BytesRead();
    const DecodedSound sound = decoder.Decode(film.string(), at);
    const long long read = BytesRead() - before;
    EXPECT_FALSE(sound.from_beginning);
    EXPECT_EQ(sound.samples.size(), kClipSamples + 1);
    // The index is most of this film; its two hours of sound and picture
    // are the last 150 kB or so, of which the clip takes a few.
    EXPECT_LT(read, film_size - 64 * 1024) << "of " << film_size;
    if (read_from_start < 0) read_from_start = read;
    EXPECT_LT(read, read_from_start + 64 * 1024);
  }
}

// rovivar-cli links no sound library: a copy beside a broken sound module
// makes and checks an album of plain waves as if there were none, and
// only a clip of another kind, and prepare, meet the module.
TEST(SoundDecoderTest, OnlySoundsThatAreNotPlainWavesOpenTheModule) {
  const std::string at_start = LibrariesAtStart(ROVIVAR_CLI);
  for (const char* library :
       {"libavformat", "libavcodec", "libsoxr", "libsndfile", "libvips"}) {
    EXPECT_EQ(at_start.find(library), std::string::npos) << at_start;
  }

  TempFolder work;
  const ProgramCopy copy = CopyWithBrokenModule(
      ROVIVAR_CLI, work.path() / "bin", ROVIVAR_SOUND_MODULE);
  const fs::path& cli = copy.program;
  AlbumFolder album;
  album.AddPictures(2);
  album.AddClip(0, EncodeWave(SineTone(440, 1)));
  WriteWave(album.files() / "1.wav", {WaveSamples::kSigned16}, 48'000, 2, 1,
            Sine(440, 0.5));
  for (const char* command : {"make", "check"}) {
    const ProcessResult r = RunProcess({cli.string(), command, album.folder()});
    EXPECT_EQ(r.exit_code, 0) << command << "\n" << r.err;
    EXPECT_EQ(r.err.find("invalid ELF header"), std::string::npos) << r.err;
  }
  WriteEncoded(album.files() / "1.wav", {"-c:a", "libmp3lame", "-f", "mp3"},
               48'000, 2, 1, Sine(440, 0.5));
  // The module, not the clip, is at fault.
  const ProcessResult checked =
      RunProcess({cli.string(), "check", album.folder()});
  EXPECT_EQ(checked.exit_code, 1);
  EXPECT_EQ(checked.out.find("Files/1.wav"), std::string::npos) << checked.out;
  EXPECT_EQ(checked.err, "rovivar-cli: " + copy.broken_module.string() +
                             ": invalid ELF header\n");
}

}  // namespace
}  // namespace rovivar
