// Photos and sounds prepared with Windows' own decoders (WIC and Media
// Foundation, under Wine here), compared with what the Linux build's
// rovivar-cli prepare made of the same files (tests/windows_fixtures.sh):
// the decoders differ in their last bits, so pictures are compared by
// the means of their 10 x 10 blocks and sounds by their envelopes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>

#include "album/album.h"
#include "album/picture_loader.h"
#include "album_fixture.h"
#include "env/default_env.h"
#include "files/clip_wave.h"
#include "pictures/picture_codec.h"
#include "prepare/album_preparation.h"
#include "recording_view.h"
#include "sound/sound_decoder.h"
#include "window/drop_files.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

constexpr int kBlock = 10;
constexpr double kMostLevelsApart = 1.0;
constexpr double kLeastCorrelation = 0.9;
constexpr size_t kEnvelopeSamples = kClipRate / 100;  // 10 ms

const fs::path& Fixtures() {
  static const fs::path folder = fs::u8path(std::getenv("ROVIVAR_FIXTURES"));
  return folder;
}

// Every file in `folder` by name, with its bytes.
std::map<std::string, std::vector<uint8_t>> Contents(const fs::path& folder) {
  std::map<std::string, std::vector<uint8_t>> contents;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    contents[entry.path().filename().u8string()] = ReadBytes(entry.path());
  }
  return contents;
}

// The means of the levels of the picture's 10 x 10 blocks.
std::vector<double> BlockMeans(const fs::path& album, int k) {
  PictureBytes picture{};
  LoadPicture(PlatformFileSystem(), Album(album.u8string()), k, picture);
  std::vector<double> means((kPictureWidth / kBlock) *
                            (kPictureHeight / kBlock));
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const int byte = picture[size_t(y) * kPictureRowBytes + size_t(x / 2)];
      const int level = x % 2 ? byte & 0xf : byte >> 4;
      means[size_t(y / kBlock) * (kPictureWidth / kBlock) +
            size_t(x / kBlock)] += double(level) / (kBlock * kBlock);
    }
  }
  return means;
}

// The clip's loudness, 10 ms at a time.
std::vector<double> Envelope(const fs::path& wave) {
  const std::vector<uint8_t> bytes = ReadBytes(wave);
  std::vector<double> envelope;
  for (size_t at = kClipHeaderBytes; at + kEnvelopeSamples <= bytes.size();
       at += kEnvelopeSamples) {
    double sum = 0;
    for (size_t i = at; i < at + kEnvelopeSamples; ++i) {
      sum += std::abs(int(bytes[i]) - int(kSilence));
    }
    envelope.push_back(sum / kEnvelopeSamples);
  }
  return envelope;
}

double Correlation(std::vector<double> a, std::vector<double> b) {
  const size_t n = std::min(a.size(), b.size());
  a.resize(n);
  b.resize(n);
  const double ma = std::accumulate(a.begin(), a.end(), 0.0) / n;
  const double mb = std::accumulate(b.begin(), b.end(), 0.0) / n;
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return ab / std::sqrt(aa * bb);
}

class PrepareWin32Test : public testing::Test {
 protected:
  // The fixtures' photos prepared into a fresh album, as prepare does.
  fs::path Prepare(const PrepareOptions& options,
                   const std::string& folder = "photos") {
    const fs::path album = work_.path() / ("album " + std::to_string(++made_));
    PrepareRequest request;
    request.inputs = {(Fixtures() / folder).u8string()};
    request.album = album.u8string();
    request.options = options;
    RecordingEvents events;
    const PrepareOutcome outcome = PrepareAlbums(env_.env(), request, events);
    EXPECT_EQ(outcome.end, PrepareEnd::kPrepared)
        << (outcome.error ? outcome.error->what() : "");
    return album;
  }

  void ExpectPicturesAsOnLinux(const fs::path& album, const std::string& linux,
                               int pictures = 4) {
    for (int k = 0; k < pictures; ++k) {
      const std::vector<double> ours = BlockMeans(album, k);
      const std::vector<double> theirs = BlockMeans(Fixtures() / linux, k);
      double worst = 0;
      for (size_t i = 0; i < ours.size(); ++i) {
        worst = std::max(worst, std::fabs(ours[i] - theirs[i]));
      }
      EXPECT_LE(worst, kMostLevelsApart) << "picture " << k << " of " << linux;
    }
  }

  void ExpectSoundsAsOnLinux(const fs::path& album, const std::string& linux,
                             int sounds = 3) {
    for (int k = 0; k < sounds; ++k) {
      const std::string name = std::to_string(k) + ".wav";
      const fs::path ours = album / "Files" / name;
      const fs::path theirs = Fixtures() / linux / "Files" / name;
      ASSERT_TRUE(fs::exists(ours)) << name;
      // The resampler may end a millisecond early.
      EXPECT_NEAR(double(fs::file_size(ours)), double(fs::file_size(theirs)),
                  kClipRate / 500.0)
          << name;
      EXPECT_GE(Correlation(Envelope(ours), Envelope(theirs)),
                kLeastCorrelation)
          << name << " of " << linux;
    }
  }

  struct RecordingEvents : PrepareEvents {
    void Converted(size_t, size_t, size_t) override {}
    void SoundFromBeginning(size_t, double) override {}
    void Skipped(const std::vector<SkippedFile>& files) override {
      skipped = files;
    }
    void LeftOut(size_t, const std::vector<PrepareInput>&) override {}
    bool Replace(const std::string&, const NumberedFiles&) override {
      return true;
    }
    void Converting(const std::vector<PrepareInput>&,
                    const AlbumPlan&) override {}
    bool LeaveOutUnusable(const std::vector<UnusableFile>&) override {
      return true;
    }
    std::vector<SkippedFile> skipped;
  };

  TempFolder work_;
  int made_ = 0;
  // The Windows programs' own services: WIC, Media Foundation.
  const DefaultEnv env_;
};

// JPEG turned upright by its Exif block, 16-bit PNG with alpha on black,
// GIF and TIFF; a 48 kHz stereo wave, an MP3 and a 22.05 kHz FLAC.
TEST_F(PrepareWin32Test, PhotosAndSoundsComeOutAsOnLinux) {
  const fs::path album = Prepare({});
  ExpectPicturesAsOnLinux(album, "linux");
  ExpectSoundsAsOnLinux(album, "linux");
  EXPECT_FALSE(fs::exists(album / "Files" / "3.wav"));
}

// Colourful photos, whose default grey adds the contrast of their colours:
// it must not depend on which library shrank them, nor how.
TEST_F(PrepareWin32Test, ColourfulPhotosComeOutAsOnLinux) {
  ExpectPicturesAsOnLinux(Prepare({}, "colour"), "linux colour", 4);
}

// A black logo on transparency falls on white, a white one on black.
TEST_F(PrepareWin32Test, TransparencyFallsWhereTheLogoStaysInSight) {
  const fs::path album = Prepare({}, "logos");
  ExpectPicturesAsOnLinux(album, "linux logos", 2);
  const struct {
    int k;
    int corner, middle;
  } cases[] = {{0, kPictureLevels - 1, 0}, {1, 0, kPictureLevels - 1}};
  for (const auto& c : cases) {
    PictureBytes picture{};
    LoadPicture(PlatformFileSystem(), Album(album.u8string()), c.k, picture);
    EXPECT_EQ(PictureLevel(picture, 0, 0), c.corner) << "logo " << c.k;
    EXPECT_EQ(PictureLevel(picture, 40, 40), c.middle) << "logo " << c.k;
  }
}

// AAC in MP4, as phones record it: stereo at 44.1 kHz and a mono voice
// memo at 16 kHz.
TEST_F(PrepareWin32Test, PhoneSoundsComeOutAsOnLinux) {
  ExpectSoundsAsOnLinux(Prepare({}, "voice"), "linux voice", 2);
}

// What the user is told of a file the system's decoders refuse: our words
// first, then the system's code, never the system's bare "Call failed".
TEST_F(PrepareWin32Test, ARefusedFileIsNamedForWhatIsWrongWithIt) {
  const struct {
    const char* file;
    const char* words;
  } pictures[] = {
      {"cut.jpg", "the picture is damaged or cut short (0x"},
      {"cut.png", "the picture is damaged or cut short (0x"},
      {"text.jpg", "not a known picture format (0x"},
      {"phone.heic",
       "a HEIF photo, as phones take them, which this Windows reads once "
       "Microsoft's \"HEIF Image Extensions\" and \"HEVC Video "
       "Extensions\" are installed from the Microsoft Store (0x"},
  };
  for (const auto& c : pictures) {
    const std::string path = (Fixtures() / "words" / c.file).u8string();
    try {
      env_.env().pictures.Prepare(path, {});
      ADD_FAILURE() << c.file << " was read";
    } catch (const FileError& failure) {
      EXPECT_EQ(failure.path(), path);
      EXPECT_EQ(failure.reason().rfind(c.words, 0), 0u) << failure.reason();
    }
  }
  // A sound cut short is told by the length it states, where the system
  // does not say.
  const struct {
    const char* file;
    const char* words;
  } sounds[] = {
      {"cut.m4a", "the sound is damaged or cut short"},
      {"text.m4a", "not a known sound format (0x"},
  };
  for (const auto& c : sounds) {
    const std::string path = (Fixtures() / "words" / c.file).u8string();
    try {
      env_.env().sounds.Decode(path,
                               SoundRequest{0, int(kClipRate), kClipSamples});
      ADD_FAILURE() << c.file << " decoded";
    } catch (const FileError& failure) {
      EXPECT_EQ(failure.reason().rfind(c.words, 0), 0u) << failure.reason();
    }
  }
}

TEST_F(PrepareWin32Test, PaddedAndLaterStartedAsOnLinux) {
  PrepareOptions pad;
  pad.picture.fit = Fit::kPad;
  ExpectPicturesAsOnLinux(Prepare(pad), "linux pad");
  PrepareOptions later;
  later.sound.start_seconds = 1.5;
  ExpectSoundsAsOnLinux(Prepare(later), "linux start");
}

TEST_F(PrepareWin32Test, ASoundIsCutAtTheClipOrTakenFromItsBeginning) {
  const std::string wave =
      (Fixtures() / "photos" / "1 oriented.wav").u8string();
  const DecodedSound cut = env_.env().sounds.Decode(
      wave, SoundRequest{0, int(kClipRate), kClipSamples + 1});
  EXPECT_EQ(cut.samples.size(), kClipSamples + 1);
  EXPECT_FALSE(cut.from_beginning);
  // The example sound is 6 s long.
  const DecodedSound early =
      env_.env().sounds.Decode(wave, SoundRequest{60, int(kClipRate), 1000});
  EXPECT_TRUE(early.from_beginning);
  EXPECT_NEAR(early.seconds, 6, 0.01);
  EXPECT_EQ(early.samples.size(), 1000u);
}

// A drop of what cannot be used names it: a picture, all there is, in a
// box; a sound in the question whether to go on without it. No leaves
// Files byte for byte; Yes writes the picture without a clip.
TEST_F(PrepareWin32Test, ABadPictureOrSoundIsNamedAndFilesStaysAsItWas) {
  const fs::path album = Prepare({});
  const auto before = Contents(album / "Files");
  const struct {
    const char* folder;
    const char* says;
  } cases[] = {{"bad picture", "message Rovivar: "},
               {"bad sound", "ask Rovivar: 1 file cannot be used:\n"}};
  for (const auto& c : cases) {
    RecordingView view;
    view.answers = {true};  // to replace Files, but not to leave out
    DropFiles(view, env_.env(), Album(album.u8string()),
              {(Fixtures() / c.folder).u8string()});
    const std::string named = (Fixtures() / c.folder / "1.").u8string();
    const auto told = std::find_if(
        view.calls.begin(), view.calls.end(),
        [&](const std::string& call) { return call.rfind(c.says, 0) == 0; });
    ASSERT_NE(told, view.calls.end()) << c.folder;
    EXPECT_NE(told->find(named), std::string::npos) << *told;
    EXPECT_EQ(Contents(album / "Files"), before) << c.folder;
  }
  RecordingView view;
  view.yes = true;
  DropFiles(view, env_.env(), Album(album.u8string()),
            {(Fixtures() / "bad sound").u8string()});
  const auto after = Contents(album / "Files");
  ASSERT_EQ(after.size(), 1u);
  EXPECT_TRUE(after.count("0.bmp"));
}

// Media Foundation finds no sound in a video whose sound is off: the photo
// goes without a clip, and of the shot and its export one is taken.
TEST_F(PrepareWin32Test, ALivePhotoWithoutSoundIsOnePictureWithoutAClip) {
  PrepareRequest request;
  request.inputs = {(Fixtures() / "live photo").u8string()};
  request.album = (work_.path() / "live").u8string();
  RecordingEvents events;
  const PrepareOutcome outcome = PrepareAlbums(env_.env(), request, events);
  ASSERT_EQ(outcome.end, PrepareEnd::kPrepared)
      << (outcome.error ? outcome.error->what() : "");
  ASSERT_EQ(outcome.inputs.size(), 1u);
  EXPECT_EQ(fs::u8path(outcome.inputs[0].picture).filename(), "1.jpg");
  EXPECT_FALSE(outcome.inputs[0].sound);
  std::vector<std::pair<std::string, SkipReason>> skipped;
  for (const SkippedFile& file : events.skipped) {
    skipped.push_back(
        {fs::u8path(file.path).filename().u8string(), file.reason});
  }
  EXPECT_EQ(skipped, (std::vector<std::pair<std::string, SkipReason>>{
                         {"1.png", SkipReason::kDuplicate},
                         {"1.mov", SkipReason::kNoSoundTrack}}));
}

// What check says of a clip that is no wave: the file's own kind, also
// where Wine's reader hands over its decoded PCM.
TEST_F(PrepareWin32Test, ACompressedSoundIsProbedAsWhatItIs) {
  const struct {
    const char* file;
    const char* format;
  } cases[] = {{"2 alpha.mp3", "MP3"}, {"3 palette.flac", "FLAC"}};
  for (const auto& c : cases) {
    const SoundFormat format =
        env_.env().sounds.Probe((Fixtures() / "photos" / c.file).u8string());
    EXPECT_TRUE(format.is_sound) << c.file;
    EXPECT_FALSE(format.is_wave) << c.file;
    EXPECT_EQ(format.format_name, c.format);
    EXPECT_EQ(format.channels, 2) << c.file;
  }
  const SoundFormat text =
      env_.env().sounds.Probe((Fixtures() / "bad sound" / "1.mp3").u8string());
  EXPECT_FALSE(text.is_sound);
  EXPECT_FALSE(text.reason.empty());
}

TEST_F(PrepareWin32Test, AnEmptyOrMissingSoundIsNamed) {
  const fs::path empty = work_.path() / "empty.mp3";
  OutputFile(PlatformFileSystem(), empty.u8string()).Close();
  for (const fs::path& path : {empty, work_.path() / "missing.mp3"}) {
    try {
      env_.env().sounds.Decode(path.u8string(),
                               SoundRequest{0, int(kClipRate), 10});
      ADD_FAILURE() << path << " decoded";
    } catch (const FileError& failure) {
      EXPECT_EQ(failure.path(), path.u8string());
      EXPECT_FALSE(failure.reason().empty());
    }
  }
}

}  // namespace
}  // namespace rovivar
