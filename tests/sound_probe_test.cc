// The sound probe on files of every kind a clip may be, made here with
// libsndfile and the project's own wave encoder.
#include "prepare/sound_probe.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <filesystem>

#include "album_fixture.h"
#include "platform/file.h"
#include "sound_fixture.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

TEST(SoundProbeTest, TellsWhatASoundHoldsAndWhetherItPlaysAsMeant) {
  const struct {
    const char* name;
    int format;
    int channels;
    int rate;
    bool is_wave;
    const char* format_name;
    SampleKind kind;
    int bits;
    bool plays;
  } cases[] = {
      {"u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 44'100, true, "WAV",
       SampleKind::kUnsigned, 8, true},
      {"u8-stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 44'100, true,
       "WAV", SampleKind::kUnsigned, 8, false},
      {"u8-22k.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 22'050, true, "WAV",
       SampleKind::kUnsigned, 8, false},
      {"s16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 48'000, true, "WAV",
       SampleKind::kSigned, 16, false},
      {"s16-mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44'100, true, "WAV",
       SampleKind::kSigned, 16, false},
      {"float.wav", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 1, 44'100, true, "WAVEX",
       SampleKind::kFloat, 32, false},
      {"s8.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_S8, 1, 44'100, false, "AIFF",
       SampleKind::kSigned, 8, false},
      {"s16.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 44'100, false, "FLAC",
       SampleKind::kSigned, 16, false},
      {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44'100, false, "OGG",
       SampleKind::kCompressed, 0, false},
      {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, 44'100, false,
       "MP3", SampleKind::kCompressed, 0, false},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder.path() / c.name;
    WriteTone(path, c.format, c.channels, c.rate, 0.5);
    const SoundFormat sound = ProbeSound(path.string());
    EXPECT_TRUE(sound.is_sound) << sound.reason;
    EXPECT_EQ(sound.is_wave, c.is_wave);
    EXPECT_EQ(sound.format_name, c.format_name);
    EXPECT_EQ(sound.sample_kind, c.kind);
    EXPECT_EQ(sound.bits, c.bits);
    EXPECT_FALSE(sound.encoding_name.empty());
    EXPECT_EQ(sound.channels, c.channels);
    EXPECT_EQ(sound.sample_rate, c.rate);
    EXPECT_EQ(PlaysAsMeant(sound), c.plays);
  }
}

TEST(SoundProbeTest, TheProjectsOwnClipsPlayAsMeant) {
  TempFolder folder;
  const fs::path path = folder.path() / "0.wav";
  WriteBytes(path, EncodeWave(Tone(440, 1)));
  EXPECT_TRUE(PlaysAsMeant(ProbeSound(path.string())));
}

TEST(SoundProbeTest, AFileThatIsNotSoundIsAResult) {
  TempFolder folder;
  for (const std::string text : {"", "RIFF but no more", "a clip?\n"}) {
    SCOPED_TRACE(text);
    const fs::path path = folder.path() / "0.wav";
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
    const SoundFormat sound = ProbeSound(path.string());
    EXPECT_FALSE(sound.is_sound);
    EXPECT_FALSE(sound.reason.empty());
    EXPECT_FALSE(PlaysAsMeant(sound));
  }
}

TEST(SoundProbeTest, AFileThatDoesNotOpenThrowsWithTheSystemsReason) {
  TempFolder folder;
  const fs::path fifo = folder.path() / "fifo.wav";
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
  for (const auto& c : cases) {
    const std::string path = (folder.path() / c.name).string();
    try {
      ProbeSound(path);
      ADD_FAILURE() << c.name << " was probed";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), path);
      EXPECT_EQ(error.reason(), c.reason);
    }
  }
}

}  // namespace
}  // namespace rovivar
