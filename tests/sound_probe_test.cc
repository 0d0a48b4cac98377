// The sound probe on files of every kind a clip may be: plain waves read
// by the project's own header reader, the rest by the FFmpeg decoder,
// which must not be asked about a plain wave.
#include "sound/sound_probe.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "album_fixture.h"
#include "module_env.h"
#include "platform/file.h"
#include "sound_fixture.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// The FFmpeg decoder, counting what it is asked.
class CountingDecoder : public SoundDecoder {
 public:
  // Counts before forwarding, so a probe that throws would still be counted. The tests read the
  // count to see whether ProbeSound handled a file by itself or asked the decoder.
  SoundFormat Probe(const std::string& path) const override {
    ++probes;
    return ffmpeg_.Probe(path);
  }
  // Forwarded without counting: the tests check only how often a file is probed.
  DecodedSound Decode(const std::string& path,
                      const SoundRequest& request) const override {
    return ffmpeg_.Decode(path, request);
  }
  // Mutable because Probe is const and the tests hold the decoder as a const object.
  mutable int probes = 0;

 private:
  const SoundDecoder& ffmpeg_ = FfmpegDecoder();
};

// Each row is written to disk, probed once through a counting decoder, and compared field by
// field. Rows without encoder arguments must be answered without the decoder, rows with them by
// exactly one call to it.
TEST(SoundProbeTest, TellsWhatASoundHoldsAndWhetherItPlaysAsMeant) {
  const struct {
    const char* name;
    // Used only by rows with empty args. The encoded rows leave it as {} and it is never read for
    // them.
    WaveKind wave;
    // Chooses three things at once: which writer makes the file, how many decoder probes are
    // expected, and how exact the frame count must be.
    std::vector<std::string> args;  // ffmpeg's, empty for a plain wave
    int channels;
    int rate;
    // Tells the container, not who read it: the ADPCM row is a WAV file, yet it goes through the
    // decoder.
    bool is_wave;
    const char* format_name;
    SampleKind kind;
    // 0 in the rows whose kind is kCompressed. FLAC has its own encoding name but is expected as
    // signed 16-bit samples.
    int bits;
    const char* encoding;
    // True only for the mono, 44,100 Hz, unsigned 8-bit WAV rows, with a plain or an extensible
    // header. The u8-stereo and u8-22k rows each change one property of that format, so either one
    // alone must be enough to turn it false.
    bool plays;
  } cases[] = {
      {"u8.wav",
       {WaveSamples::kUnsigned8},
       {},
       1,
       44'100,
       true,
       "WAV",
       SampleKind::kUnsigned,
       8,
       "PCM unsigned 8-bit",
       true},
      {"u8-stereo.wav",
       {WaveSamples::kUnsigned8},
       {},
       2,
       44'100,
       true,
       "WAV",
       SampleKind::kUnsigned,
       8,
       "PCM unsigned 8-bit",
       false},
      {"u8-22k.wav",
       {WaveSamples::kUnsigned8},
       {},
       1,
       22'050,
       true,
       "WAV",
       SampleKind::kUnsigned,
       8,
       "PCM unsigned 8-bit",
       false},
      {"u8-extensible.wav",
       {WaveSamples::kUnsigned8, true},
       {},
       1,
       44'100,
       true,
       "WAV",
       SampleKind::kUnsigned,
       8,
       "PCM unsigned 8-bit",
       true},
      {"s16.wav",
       {WaveSamples::kSigned16},
       {},
       2,
       48'000,
       true,
       "WAV",
       SampleKind::kSigned,
       16,
       "PCM signed 16-bit little-endian",
       false},
      {"s24.wav",
       {WaveSamples::kSigned24},
       {},
       1,
       44'100,
       true,
       "WAV",
       SampleKind::kSigned,
       24,
       "PCM signed 24-bit little-endian",
       false},
      {"float.wav",
       {WaveSamples::kFloat32, true},
       {},
       1,
       44'100,
       true,
       "WAV",
       SampleKind::kFloat,
       32,
       "PCM 32-bit floating point little-endian",
       false},
      // Decoded by FFmpeg: no plain wave.
      {"adpcm.wav",
       {},
       {"-c:a", "adpcm_ms"},
       1,
       22'050,
       true,
       "WAV",
       SampleKind::kCompressed,
       0,
       "ADPCM Microsoft",
       false},
      {"s8.aiff",
       {},
       {"-c:a", "pcm_s8"},
       1,
       44'100,
       false,
       "AIFF",
       SampleKind::kSigned,
       8,
       "PCM signed 8-bit",
       false},
      {"s16.flac",
       {},
       {"-c:a", "flac"},
       2,
       44'100,
       false,
       "FLAC",
       SampleKind::kSigned,
       16,
       "FLAC",
       false},
      {"tone.ogg",
       {},
       {"-c:a", "libvorbis"},
       1,
       44'100,
       false,
       "OGG",
       SampleKind::kCompressed,
       0,
       "Vorbis",
       false},
      {"tone.mp3",
       {},
       {"-c:a", "libmp3lame"},
       1,
       44'100,
       false,
       "MP3",
       SampleKind::kCompressed,
       0,
       "MP3",
       false},
      {"memo.m4a",
       {},
       {"-c:a", "aac"},
       1,
       44'100,
       false,
       "MP4",
       SampleKind::kCompressed,
       0,
       "AAC",
       false},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder.path() / c.name;
    if (c.args.empty()) {
      // Half a second, so a 44,100 Hz row expects 22,050 frames: exactly that for a plain wave,
      // within 4,410 for an encoded one.
      WriteWave(path, c.wave, c.rate, c.channels, 0.5, Sine(440, 0.5));
    } else {
      WriteEncoded(path, c.args, c.rate, c.channels, 0.5, Sine(440, 0.5));
    }
    // A new decoder for each row, so the count starts at zero and the check below covers this
    // probe alone.
    const CountingDecoder decoder;
    const SoundFormat sound =
        ProbeSound(PlatformFileSystem(), path.string(), decoder);
    EXPECT_EQ(decoder.probes, c.args.empty() ? 0 : 1);
    EXPECT_TRUE(sound.is_sound) << sound.reason;
    EXPECT_EQ(sound.is_wave, c.is_wave);
    EXPECT_EQ(sound.format_name, c.format_name);
    EXPECT_EQ(sound.sample_kind, c.kind);
    EXPECT_EQ(sound.bits, c.bits);
    EXPECT_EQ(sound.encoding_name, c.encoding);
    EXPECT_EQ(sound.channels, c.channels);
    EXPECT_EQ(sound.sample_rate, c.rate);
    // A coder's padding may count too.
    EXPECT_NEAR(double(sound.frames), c.rate / 2.0,
                c.args.empty() ? 0 : c.rate / 10.0);
    EXPECT_EQ(PlaysAsMeant(sound), c.plays);
  }
}

TEST(SoundProbeTest, TheProjectsOwnClipsPlayAsMeant) {
  TempFolder folder;
  const fs::path path = folder.path() / "0.wav";
  WriteBytes(path, EncodeWave(SineTone(440, 1)));
  const CountingDecoder decoder;
  const SoundFormat sound =
      ProbeSound(PlatformFileSystem(), path.string(), decoder);
  EXPECT_TRUE(PlaysAsMeant(sound));
  // One second of tone at 44,100 Hz, exact because no coder adds padding.
  EXPECT_EQ(sound.frames, 44'100);
  EXPECT_EQ(decoder.probes, 0);
}

// A header that states more than the file holds: the length is what is
// there, as the album maker reads it.
TEST(SoundProbeTest, AWaveCutShortIsAsLongAsWhatItHolds) {
  TempFolder folder;
  const fs::path path = folder.path() / "0.wav";
  WriteBytes(path, EncodeWave(SineTone(440, 2)));
  // Keeps 44 bytes of header and 1,000 of samples. The header still states two seconds, as
  // resizing does not rewrite it. At one byte a frame, mono and 8-bit, 1,000 frames are left.
  fs::resize_file(path, 44 + 1'000);
  const CountingDecoder decoder;
  EXPECT_EQ(ProbeSound(PlatformFileSystem(), path.string(), decoder).frames,
            1'000);
  // Being cut short must not send a plain wave to the decoder.
  EXPECT_EQ(decoder.probes, 0);
}

// Content that cannot be read as sound comes back as a SoundFormat with is_sound false and a
// reason, not as an exception. Files that cannot be opened throw instead, as the last test here
// checks.
TEST(SoundProbeTest, AFileThatIsNotSoundIsAResult) {
  TempFolder folder;
  const struct {
    const char* name;
    // The "RIFF but no more" row has the right first four bytes, but " no " stands where a wave
    // file has "WAVE", so a reader that checks only the first tag would be fooled.
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty.wav", "", "the file is empty"},
      {"riff.wav", "RIFF but no more",
       "Invalid data found when processing input"},
      {"text.wav", "a clip?\n", "Invalid data found when processing input"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder.path() / c.name;
    WriteBytes(path, std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
    const SoundFormat sound =
        ProbeSound(PlatformFileSystem(), path.string(), FfmpegDecoder());
    EXPECT_FALSE(sound.is_sound);
    EXPECT_EQ(sound.reason, c.reason);
    // Must stay false here, so that a caller can tell an unreadable file from a readable one
    // without sound.
    EXPECT_FALSE(sound.no_sound_track);
    EXPECT_FALSE(PlaysAsMeant(sound));
  }
  // A video that reads but has its sound off says so by type, apart from
  // a file that does not read.
  const fs::path video = folder.path() / "IMG_1234.MOV";
  // The only input is a generated picture, one second of plain red, so the film gets a video
  // stream and no audio stream.
  RunFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=64x48:r=10", "-t", "1", "-c:v",
             "mpeg4", video.string()});
  const SoundFormat soundless =
      ProbeSound(PlatformFileSystem(), video.string(), FfmpegDecoder());
  EXPECT_FALSE(soundless.is_sound);
  EXPECT_TRUE(soundless.no_sound_track);
  EXPECT_EQ(soundless.reason, kNoSoundTrackReason);
}

// Each path is tried twice, once on the decoder directly and once through ProbeSound, and both
// must throw a FileError with the same path and reason.
TEST(SoundProbeTest, AFileThatDoesNotOpenThrowsWithTheSystemsReason) {
  TempFolder folder;
  const fs::path fifo = folder.path() / "fifo.wav";
  // Nothing ever opens the FIFO for writing, so a plain blocking open for reading would hang the
  // test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  fs::create_directory(folder.path() / "folder.wav");
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"missing.wav", "No such file or directory"},
      {"fifo.wav", "Not a regular file"},
      {"folder.wav", "Is a directory"},
  };
  const SoundDecoder& ffmpeg = FfmpegDecoder();
  for (const auto& c : cases) {
    const std::string path = (folder.path() / c.name).string();
    // The null entry is never called: it marks the pass that goes through ProbeSound.
    for (const SoundDecoder* decoder :
         {static_cast<const SoundDecoder*>(&ffmpeg),
          static_cast<const SoundDecoder*>(nullptr)}) {
      try {
        if (decoder) {
          decoder->Probe(path);
        } else {
          ProbeSound(PlatformFileSystem(), path, ffmpeg);
        }
        // Without this, a probe that returned normally would pass unnoticed. It does not end the
        // test, so the remaining cases still run.
        ADD_FAILURE() << c.name << " was probed";
      } catch (const FileError& error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_EQ(error.reason(), c.reason);
      }
    }
  }
}

}  // namespace
}  // namespace rovivar
