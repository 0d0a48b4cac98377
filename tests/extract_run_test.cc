/*
 * Checks extraction by going round in a circle: an album is made into an image, ExtractAlbum reads
 * that image through a track source into a second album, and the second album is compared with the
 * first or made into an image again. The later tests put something in the way, such as files
 * already there, damaged or missing tracks, or a changed filler. They then check both the reported
 * outcome and what is on disk, with and without the force and partial options.
 */
#include "extract/extract_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "album/picture_loader.h"
#include "album/track_file.h"
#include "album_fixture.h"
#include "check/files_check.h"
#include "files/clip_wave.h"
#include "files/picture_bitmap.h"
#include "module_env.h"
#include "one_file_image.h"
#include "platform/file.h"
#include "source/track_source.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// An album of `pictures` pictures that tell each other apart, with clips of
// three kinds in turn: longer than a track carries, shorter, none.
void AddAlbum(AlbumFolder& album, int pictures) {
  // The pitch depends on k, so clips that changed places would show. For example, k = 0 gets 200
  // Hz for 4.5 s, k = 1 gets 311 Hz for 1 s and k = 2 gets no clip.
  for (int k = 0; k < pictures; ++k) {
    album.AddPicture(k, ExamplePicture(k));
    if (k % 3 == 0) album.AddClip(k, EncodeWave(SineTone(200.0 + 7 * k, 4.5)));
    if (k % 3 == 1) album.AddClip(k, SineTone(300.0 + 11 * k, 1.0));
  }
}

std::unique_ptr<TrackSource> SourceOf(const AlbumFolder& album) {
  // Callers dereference the returned pointer inside the call to ExtractAlbum. The temporary lives
  // until that whole statement ends, so the source outlasts the extraction.
  return SourceReader().OpenTrackSource(album.folder());
}

// Every file of CD, by name, with its bytes; the filler by its size, since
// its bytes are zeros and many.
void ExpectSameImage(const AlbumFolder& made, const AlbumFolder& remade,
                     int pictures) {
  EXPECT_EQ(remade.CueSheet(), made.CueSheet());
  for (int k = 0; k < pictures; ++k) {
    // Stops this helper at the first track that differs, but not the test that called it.
    ASSERT_EQ(remade.Track(k), made.Track(k)) << k;
  }
  const std::string filler = std::to_string(pictures) + ".bin";
  EXPECT_EQ(fs::file_size(remade.cd() / filler),
            fs::file_size(made.cd() / filler));
  // One file for each picture, the filler and the cue sheet, so 3 pictures make 5 files. A stray
  // file left in CD fails here.
  EXPECT_EQ(std::distance(fs::directory_iterator(remade.cd()), {}),
            pictures + 2);
}

TEST(ExtractRunTest, MakeOfTheExtractedAlbumGivesTheSameImage) {
  // Covers both ends of the range: no picture at all, where the image is filler alone, and as many
  // as an album holds.
  for (int pictures : {0, 1, 3, kMaxPictures}) {
    SCOPED_TRACE(pictures);
    AlbumFolder made;
    AddAlbum(made, pictures);
    ASSERT_TRUE(made.Run().finished);

    AlbumFolder remade;
    // Both folders are empty and are removed, so the extraction has to create them itself.
    fs::remove(remade.files());
    fs::remove(remade.cd());
    const ExtractOutcome outcome = ExtractAlbum(
        PlatformFileSystem(), *SourceOf(made), Album(remade.folder()), {});
    ASSERT_TRUE(outcome.written);
    // The filler is reported as a track of its own, last in the list.
    ASSERT_EQ(outcome.tracks.size(), size_t(pictures + 1));
    EXPECT_TRUE(outcome.tracks.back().filler);
    // Extraction makes the CD folder but puts nothing in it; the image only comes with the Run
    // below.
    EXPECT_TRUE(fs::is_empty(remade.cd()));
    // The filler gives no picture, each clip is the track's samples, and a
    // silent track gets none.
    EXPECT_FALSE(
        fs::exists(remade.files() / (std::to_string(pictures) + ".bmp")));
    for (int k = 0; k < pictures; ++k) {
      const fs::path clip = remade.files() / (std::to_string(k) + ".wav");
      if (k % 3 == 2) {
        ASSERT_FALSE(fs::exists(clip)) << k;
      } else {
        ASSERT_EQ(fs::file_size(clip), kTrackSamples) << k;
      }
    }
    EXPECT_EQ(outcome.pictures, size_t(pictures));
    // Every third track is silent. With 98 pictures, 98 / 3 = 32 have no clip and 66 do.
    EXPECT_EQ(outcome.clips, size_t(pictures - pictures / 3));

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
  // Runs up to and including `pictures`, because the filler, 3.bin here, belongs in the one-file
  // image too.
  for (int k = 0; k <= pictures; ++k) {
    track_files.push_back(made.cd() / (std::to_string(k) + ".bin"));
  }
  // The same image unshifted and shifted either way, and once more through the disc reader in
  // place of the cue sheet reader. The shift has to be found from the data and reported, and must
  // not change the album that comes back.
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
        ExtractAlbum(PlatformFileSystem(),
                     *(c.as_disc ? SourceReader().OpenDisc(cue)
                                 : SourceReader().OpenCueSheet(cue)),
                     Album(remade.folder()), {});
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
  ASSERT_TRUE(ExtractAlbum(PlatformFileSystem(), *SourceOf(made),
                           Album(remade.folder()), {})
                  .written);
  for (int k = 0; k < 2; ++k) {
    PictureBytes picture{};
    LoadPicture(PlatformFileSystem(), Album(made.folder()), k, picture);
    // Whole files are compared, not just pixels, so the bitmap's header has to match as well.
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
    // The image has two pictures, so nothing extracted would overwrite 5.wav. If it stayed after a
    // forced run, it would be a leftover of the old album.
    remade.AddClip(5, {1, 2, 3});
    WriteBytes(remade.files() / "notes.txt", {'h', 'i'});
    // A padded number is not one of the album's own names. It is reported apart from them and
    // survives even a forced run.
    WriteBytes(remade.files() / "01.bmp", {1});
    const std::vector<uint8_t> old_picture =
        ReadBytes(remade.files() / "0.bmp");

    const ExtractOutcome outcome =
        ExtractAlbum(PlatformFileSystem(), *SourceOf(made),
                     Album(remade.folder()), {force, false});
    EXPECT_EQ(outcome.written, force);
    EXPECT_EQ(ReadBytes(remade.files() / "notes.txt"),
              (std::vector<uint8_t>{'h', 'i'}));
    EXPECT_EQ(ReadBytes(remade.files() / "01.bmp"), std::vector<uint8_t>{1});
    if (force) {
      EXPECT_TRUE(outcome.present.empty());
      EXPECT_EQ(outcome.kept, std::vector<std::string>{"01.bmp"});
      // Two pictures and the filler.
      EXPECT_EQ(outcome.tracks.size(), 3u);
      EXPECT_NE(ReadBytes(remade.files() / "0.bmp"), old_picture);
      EXPECT_TRUE(fs::exists(remade.files() / "1.wav"));
      EXPECT_FALSE(fs::exists(remade.files() / "5.wav"));
    } else {
      EXPECT_EQ(outcome.present.set,
                (std::vector<std::string>{"0.bmp", "5.wav"}));
      EXPECT_EQ(outcome.present.padded, std::vector<std::string>{"01.bmp"});
      // The refusal comes before any track is reported on, so present is filled and tracks stays
      // empty.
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
    // The frames start with the same byte v, as each carries the picture. Frame 0 gets v + 1,
    // frame 1 gets v + 2 and so on, wrapping at 256, so 20 changed frames hold 20 values that all
    // differ from v.
    first = uint8_t(first + 1 + f);
  }
  WriteBytes(track, bytes);
}

// The samples track file `track` carries, as made.
std::vector<uint8_t> SamplesOf(const std::vector<uint8_t>& track) {
  std::vector<uint8_t> samples;
  for (size_t g = 0; g < kTrackSamples; ++g) {
    // The sample is the last byte of its group: g = 0 reads byte kGroupBytes - 1, g = 1 reads byte
    // 2 * kGroupBytes - 1.
    samples.push_back(track[g * kGroupBytes + kGroupBytes - 1]);
  }
  return samples;
}

// An album of 3 pictures with clips on every track, made, then damaged in
// one way; what extract makes of it with and without --partial.
TEST(ExtractRunTest, WhatIsLostIsNamedAndWrittenOnlyWhenPartial) {
  const size_t kCut = 100'000;
  const struct {
    const char* what;
    std::function<void(const AlbumFolder&)> damage;
    size_t track;  // the one damaged
    ReadBackProblem problem;
    size_t samples_missing;
    int frames_damaged;
    bool picture_kept;  // by --partial
    bool clip_kept;
  } cases[] = {
      {"a track file cut short",
       [&](const AlbumFolder& album) {
         // What is left holds kCut / kGroupBytes samples; the others count as missing. The frames
         // that remain are enough to decide the picture, so both files are still written.
         fs::resize_file(album.cd() / "1.bin", kCut);
       },
       1, ReadBackProblem::kNone, kTrackSamples - kCut / kGroupBytes, 0, true,
       true},
      {"frames with wrong markers",
       [](const AlbumFolder& album) {
         std::vector<uint8_t> track = album.Track(1);
         // Flipping all bits of a byte is sure to change it. Two damaged frames cost neither
         // picture nor sound.
         for (size_t f : {4, 9}) track[f * kFrameBytes + 100] ^= 0xFF;
         WriteBytes(album.cd() / "1.bin", track);
       },
       1, ReadBackProblem::kNone, 0, 2, true, true},
      {"frames whose picture is off the majority's",
       [](const AlbumFolder& album) {
         // The untouched frames still outvote the 20 changed ones, so the picture comes back and
         // the 20 are counted as damaged.
         ScatterFirstPictureByte(album.cd() / "1.bin", 20);
       },
       1, ReadBackProblem::kNone, 0, 20, true, true},
      {"no majority for a picture byte",
       [](const AlbumFolder& album) {
         // With every frame changed there is no majority to measure frames against. The picture is
         // undecided and the damaged count stays 0, while the sound does not depend on the vote.
         ScatterFirstPictureByte(album.cd() / "1.bin", kFramesPerTrack);
       },
       1, ReadBackProblem::kPictureUndecided, 0, 0, false, true},
      {"a track file gone",
       [](const AlbumFolder& album) { fs::remove(album.cd() / "2.bin"); }, 2,
       ReadBackProblem::kUnreadable, 0, 0, false, false},
      {"a track of zeros",
       [](const AlbumFolder& album) {
         // Zeros are what the filler is made of, but in the place of the first track they are
         // reported as a problem.
         WriteBytes(album.cd() / "0.bin", std::vector<uint8_t>(kTrackBytes));
       },
       0, ReadBackProblem::kNotAPictureTrack, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AlbumFolder made;
    for (int k = 0; k < 3; ++k) {
      made.AddPicture(k, ExamplePicture(k));
      made.AddClip(k, EncodeClipWave(SineTone(200.0 + 50 * k, 3.0)));
    }
    ASSERT_TRUE(made.Run().finished);
    // Read before the damage is done, because most of the changes overwrite or remove this very
    // file.
    const std::vector<uint8_t> clean = made.Track(int(c.track));
    c.damage(made);

    for (bool partial : {false, true}) {
      SCOPED_TRACE(partial ? "--partial" : "all or nothing");
      AlbumFolder remade;
      fs::remove(remade.files());
      fs::remove(remade.cd());
      const ExtractOutcome outcome =
          ExtractAlbum(PlatformFileSystem(), *SourceOf(made),
                       Album(remade.folder()), {false, partial});
      ASSERT_EQ(outcome.tracks.size(), 4u);
      for (const TrackReport& report : outcome.tracks) {
        // Only the damaged track may be reported. The other two and the filler, index 3, have to
        // read back exactly, so damage does not spill over to its neighbours.
        const bool damaged = report.index == c.track;
        EXPECT_EQ(report.problem, damaged ? c.problem : ReadBackProblem::kNone)
            << report.index;
        EXPECT_EQ(report.samples_missing, damaged ? c.samples_missing : 0)
            << report.index;
        EXPECT_EQ(report.frames_damaged, damaged ? c.frames_damaged : 0)
            << report.index;
        EXPECT_EQ(ReadBackExactly(report), !damaged) << report.index;
      }
      EXPECT_EQ(outcome.written, partial);
      if (!partial) {
        // Without --partial one bad track stops everything, and not even the two folders are made.
        EXPECT_FALSE(fs::exists(remade.files()));
        EXPECT_FALSE(fs::exists(remade.cd()));
        continue;
      }
      const std::string stem = std::to_string(c.track);
      EXPECT_EQ(fs::exists(remade.files() / (stem + ".bmp")), c.picture_kept);
      EXPECT_EQ(fs::exists(remade.files() / (stem + ".wav")), c.clip_kept);
      // The two undamaged tracks always count; the flag adds 1 when the damaged one still gave its
      // file.
      EXPECT_EQ(outcome.pictures, 2u + c.picture_kept);
      EXPECT_EQ(outcome.clips, 2u + c.clip_kept);
      if (!c.clip_kept) continue;
      // The sound as far as it was read, silence after.
      std::vector<uint8_t> expected = SamplesOf(clean);
      // Silences the last samples_missing samples. With none missing the range is empty and the
      // clip must equal the samples as made.
      std::fill(expected.end() - long(c.samples_missing), expected.end(),
                kSilence);
      EXPECT_EQ(ReadBytes(remade.files() / (stem + ".wav")), expected);
    }
  }
}

TEST(ExtractRunTest, PartialWritesNothingWhenNothingReadsBack) {
  AlbumFolder made;
  AddAlbum(made, 2);
  ASSERT_TRUE(made.Run().finished);
  // The filler, 2.bin, is left in place and is readable, but it does not count as something to
  // extract.
  fs::remove(made.cd() / "0.bin");
  fs::remove(made.cd() / "1.bin");
  TempFolder place;
  const fs::path album = place.path() / "new";
  const ExtractOutcome outcome =
      ExtractAlbum(PlatformFileSystem(), *SourceOf(made),
                   Album(album.u8string()), {false, true});
  EXPECT_FALSE(outcome.written);
  EXPECT_FALSE(fs::exists(album));
}

TEST(ExtractRunTest, PreparedClipsComeBackAsWavesThatCheckAccepts) {
  AlbumFolder made;
  // A short clip, one that uses all the samples a clip may have, and an empty entry that stands
  // for no clip.
  const std::vector<std::vector<uint8_t>> clips = {
      EncodeClipWave(SineTone(440, 1.0)),
      EncodeClipWave(std::vector<uint8_t>(kClipSamples, 200)),
      {}};
  for (int k = 0; k < 3; ++k) {
    made.AddPicture(k, ExamplePicture(k));
    if (!clips[size_t(k)].empty()) made.AddClip(k, clips[size_t(k)]);
  }
  ASSERT_TRUE(made.Run().finished);
  AlbumFolder remade;
  ASSERT_TRUE(ExtractAlbum(PlatformFileSystem(), *SourceOf(made),
                           Album(remade.folder()), {})
                  .written);
  // Each wave as prepare wrote it, then the silence the track carries.
  for (int k = 0; k < 2; ++k) {
    std::vector<uint8_t> expected = clips[size_t(k)];
    // Pads the prepared wave to the length of a track, since the extracted file has a byte for
    // each of the track's samples, the silent ones at the end included.
    expected.resize(kTrackSamples, kSilence);
    EXPECT_EQ(ReadBytes(remade.files() / (std::to_string(k) + ".wav")),
              expected)
        << k;
  }
  EXPECT_FALSE(fs::exists(remade.files() / "2.wav"));
  const FilesCheck check =
      CheckFiles(ModuleEnv().env(), Album(remade.folder()));
  EXPECT_EQ(check.picture_count, 3);
  // Any finding at all is a failure, and each is named by its file and kind so that the log shows
  // what the check objected to.
  for (const Finding& finding : check.findings) {
    ADD_FAILURE() << finding.file() << ": finding " << int(finding.kind());
  }
  ASSERT_TRUE(remade.Run().finished);
  ExpectSameImage(made, remade, 3);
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
    const ExtractOutcome outcome = ExtractAlbum(
        PlatformFileSystem(), *SourceOf(made), Album(remade.folder()), {});
    // Written although partial is off: a problem with the filler is reported below but does not
    // hold back the pictures, unlike one on a picture's track.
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
