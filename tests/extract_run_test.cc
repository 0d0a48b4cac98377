#include "extract/extract_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "album/picture_loader.h"
#include "album/track_file.h"
#include "album_fixture.h"
#include "files/picture_bitmap.h"
#include "one_file_image.h"
#include "platform/file.h"
#include "reader/track_source.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// An album of `pictures` pictures that tell each other apart, with clips of
// three kinds in turn: longer than a track carries, shorter, none.
void AddAlbum(AlbumFolder& album, int pictures) {
  for (int k = 0; k < pictures; ++k) {
    album.AddPicture(k, ExamplePicture(k));
    if (k % 3 == 0) album.AddClip(k, EncodeWave(Tone(200.0 + 7 * k, 4.5)));
    if (k % 3 == 1) album.AddClip(k, Tone(300.0 + 11 * k, 1.0));
  }
}

std::unique_ptr<TrackSource> SourceOf(const AlbumFolder& album) {
  return OpenTrackSource(album.folder());
}

// Every file of CD, by name, with its bytes; the filler by its size, since
// its bytes are zeros and many.
void ExpectSameImage(const AlbumFolder& made, const AlbumFolder& remade,
                     int pictures) {
  EXPECT_EQ(remade.CueSheet(), made.CueSheet());
  for (int k = 0; k < pictures; ++k) {
    ASSERT_EQ(remade.Track(k), made.Track(k)) << k;
  }
  const std::string filler = std::to_string(pictures) + ".bin";
  EXPECT_EQ(fs::file_size(remade.cd() / filler),
            fs::file_size(made.cd() / filler));
  EXPECT_EQ(std::distance(fs::directory_iterator(remade.cd()), {}),
            pictures + 2);
}

TEST(ExtractRunTest, MakeOfTheExtractedAlbumGivesTheSameImage) {
  for (int pictures : {0, 1, 3, kMaxPictures}) {
    SCOPED_TRACE(pictures);
    AlbumFolder made;
    AddAlbum(made, pictures);
    ASSERT_TRUE(made.Run().finished);

    AlbumFolder remade;
    fs::remove(remade.files());
    fs::remove(remade.cd());
    const ExtractOutcome outcome =
        ExtractAlbum(*SourceOf(made), remade.folder(), false);
    ASSERT_TRUE(outcome.written);
    ASSERT_EQ(outcome.tracks.size(), size_t(pictures + 1));
    EXPECT_TRUE(outcome.tracks.back().filler);
    EXPECT_TRUE(fs::is_empty(remade.cd()));
    // The filler gives no picture, and each clip is the track's samples.
    EXPECT_FALSE(
        fs::exists(remade.files() / (std::to_string(pictures) + ".bmp")));
    for (int k = 0; k < pictures; ++k) {
      ASSERT_EQ(fs::file_size(remade.files() / (std::to_string(k) + ".wav")),
                kTrackSamples);
    }

    ASSERT_TRUE(remade.Run().finished);
    ExpectSameImage(made, remade, pictures);
  }
}

TEST(ExtractRunTest, AOneFileImageGivesTheAlbumBackToo) {
  const int pictures = 3;
  AlbumFolder made;
  AddAlbum(made, pictures);
  ASSERT_TRUE(made.Run().finished);
  std::vector<fs::path> track_files;
  for (int k = 0; k <= pictures; ++k) {
    track_files.push_back(made.cd() / (std::to_string(k) + ".bin"));
  }
  const struct {
    int shift_sample_frames;
    bool as_disc;
  } cases[] = {{0, false}, {588, false}, {-588, false}, {588, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shift_sample_frames);
    SCOPED_TRACE(c.as_disc ? "as a disc" : "as a cue sheet");
    TempFolder image;
    WriteOneFileImage(track_files, image.path(), "album",
                      c.shift_sample_frames);
    const std::string cue = (image.path() / "album.cue").u8string();
    AlbumFolder remade;
    const ExtractOutcome outcome =
        ExtractAlbum(*(c.as_disc ? OpenDisc(cue) : OpenCueSheet(cue)),
                     remade.folder(), false);
    ASSERT_TRUE(outcome.written);
    EXPECT_EQ(outcome.tracks[0].summary.shift_sample_frames,
              c.shift_sample_frames);
    ASSERT_TRUE(remade.Run().finished);
    ExpectSameImage(made, remade, pictures);
  }
}

TEST(ExtractRunTest, PicturesAreWrittenAsPrepareWritesThem) {
  AlbumFolder made;
  AddAlbum(made, 2);
  ASSERT_TRUE(made.Run().finished);
  AlbumFolder remade;
  ASSERT_TRUE(ExtractAlbum(*SourceOf(made), remade.folder(), false).written);
  for (int k = 0; k < 2; ++k) {
    PictureBytes picture{};
    LoadPicture(made.folder(), k, picture);
    EXPECT_EQ(ReadBytes(remade.files() / (std::to_string(k) + ".bmp")),
              EncodePictureBitmap(picture))
        << k;
  }
}

TEST(ExtractRunTest, NumberedFilesAreReplacedOnlyWhenForced) {
  AlbumFolder made;
  AddAlbum(made, 2);
  ASSERT_TRUE(made.Run().finished);
  for (bool force : {false, true}) {
    SCOPED_TRACE(force);
    AlbumFolder remade;
    remade.AddPicture(0);
    remade.AddClip(5, {1, 2, 3});
    WriteBytes(remade.files() / "notes.txt", {'h', 'i'});
    const std::vector<uint8_t> old_picture =
        ReadBytes(remade.files() / "0.bmp");

    const ExtractOutcome outcome =
        ExtractAlbum(*SourceOf(made), remade.folder(), force);
    EXPECT_EQ(outcome.written, force);
    EXPECT_EQ(ReadBytes(remade.files() / "notes.txt"),
              (std::vector<uint8_t>{'h', 'i'}));
    if (force) {
      EXPECT_TRUE(outcome.present.empty());
      EXPECT_EQ(outcome.tracks.size(), 3u);
      EXPECT_NE(ReadBytes(remade.files() / "0.bmp"), old_picture);
      EXPECT_TRUE(fs::exists(remade.files() / "1.wav"));
      EXPECT_FALSE(fs::exists(remade.files() / "5.wav"));
    } else {
      EXPECT_EQ(outcome.present, (std::vector<std::string>{"0.bmp", "5.wav"}));
      EXPECT_TRUE(outcome.tracks.empty());
      EXPECT_EQ(ReadBytes(remade.files() / "0.bmp"), old_picture);
      EXPECT_TRUE(fs::exists(remade.files() / "5.wav"));
      EXPECT_FALSE(fs::exists(remade.files() / "1.bmp"));
    }
  }
}

// Sets picture byte 0 of each of the first `frames` frames of a track file
// to a value of its own.
void ScatterFirstPictureByte(const fs::path& track, int frames) {
  std::vector<uint8_t> bytes = ReadBytes(track);
  for (int f = 0; f < frames; ++f) {
    uint8_t& first = bytes[size_t(f) * kFrameBytes + kLeadInBytes];
    first = uint8_t(first + 1 + f);
  }
  WriteBytes(track, bytes);
}

TEST(ExtractRunTest, TracksThatGiveNoPictureAreNamedAndNothingIsWritten) {
  const struct {
    const char* what;
    std::function<void(const AlbumFolder&)> damage;
    int track_index;
    ReadBackProblem problem;
  } cases[] = {
      {"no majority for a picture byte",
       [](const AlbumFolder& album) {
         ScatterFirstPictureByte(album.cd() / "1.bin", kFramesPerTrack);
       },
       1, ReadBackProblem::kPictureUndecided},
      {"a track file gone",
       [](const AlbumFolder& album) { fs::remove(album.cd() / "2.bin"); }, 2,
       ReadBackProblem::kUnreadable},
      {"a track of zeros",
       [](const AlbumFolder& album) {
         WriteBytes(album.cd() / "0.bin", std::vector<uint8_t>(kTrackBytes));
       },
       0, ReadBackProblem::kNotAPictureTrack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AlbumFolder made;
    AddAlbum(made, 3);
    ASSERT_TRUE(made.Run().finished);
    c.damage(made);
    AlbumFolder remade;

    const ExtractOutcome outcome =
        ExtractAlbum(*SourceOf(made), remade.folder(), false);
    EXPECT_FALSE(outcome.written);
    ASSERT_EQ(outcome.tracks.size(), 4u);
    for (const TrackReport& report : outcome.tracks) {
      const bool damaged = int(report.index) == c.track_index;
      EXPECT_EQ(report.problem, damaged ? c.problem : ReadBackProblem::kNone)
          << report.index;
      EXPECT_EQ(report.number, int(report.index) + 1);
    }
    if (c.problem == ReadBackProblem::kUnreadable) {
      EXPECT_EQ(outcome.tracks[c.track_index].reason,
                "No such file or directory");
    }
    EXPECT_TRUE(fs::is_empty(remade.files()));
  }
}

TEST(ExtractRunTest, APictureDecidedByMajorityIsTheOneMadeFrom) {
  AlbumFolder made;
  AddAlbum(made, 2);
  ASSERT_TRUE(made.Run().finished);
  const std::vector<uint8_t> clean = made.Track(1);
  ScatterFirstPictureByte(made.cd() / "1.bin", 20);

  AlbumFolder remade;
  const ExtractOutcome outcome =
      ExtractAlbum(*SourceOf(made), remade.folder(), false);
  ASSERT_TRUE(outcome.written);
  EXPECT_EQ(outcome.tracks[0].summary.frames_differing, 0);
  EXPECT_EQ(outcome.tracks[1].summary.frames_differing, 20);
  ASSERT_TRUE(remade.Run().finished);
  EXPECT_EQ(remade.Track(1), clean);
}

TEST(ExtractRunTest, TheFillerIsNeitherReadNorNeeded) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> change;
    ReadBackProblem problem;
  } cases[] = {
      {"gone", [](const fs::path& filler) { fs::remove(filler); },
       ReadBackProblem::kUnreadable},
      {"short, all zero",
       [](const fs::path& filler) { fs::resize_file(filler, kTrackBytes); },
       ReadBackProblem::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AlbumFolder made;
    AddAlbum(made, 2);
    ASSERT_TRUE(made.Run().finished);
    c.change(made.cd() / "2.bin");
    AlbumFolder remade;
    const ExtractOutcome outcome =
        ExtractAlbum(*SourceOf(made), remade.folder(), false);
    EXPECT_TRUE(outcome.written);
    ASSERT_EQ(outcome.tracks.size(), 3u);
    EXPECT_TRUE(outcome.tracks[2].filler);
    EXPECT_EQ(outcome.tracks[2].problem, c.problem);
    EXPECT_TRUE(fs::exists(remade.files() / "1.bmp"));
    EXPECT_FALSE(fs::exists(remade.files() / "2.bmp"));
  }
}

}  // namespace
}  // namespace rovivar
