// The words check and make give their findings: whole lines, for the
// lists, numbers and sounds that a wrong word would garble.
#include "cli/finding_text.h"

#include <gtest/gtest.h>

#include "album/track_file.h"

namespace rovivar {
namespace {

// Checks the text for findings and for the summary lines above them, with values made by hand
// instead of read from an album. Findings come from Finding's named makers, and FindingLine turns
// each into one line: severity, file, what is wrong, and in brackets what to do about it. Three
// helpers build the sound descriptions that clip findings carry, each filling in just what its
// lines need. The last test covers the lines that say what make uses and what CD holds. Whole
// strings are compared, so a change of wording has to be made here too.
SoundFormat Sound(bool is_wave, const char* format, SampleKind kind, int bits,
                  const char* encoding, int channels, int rate) {
  SoundFormat sound;
  // What sets this apart from NoSound, which leaves the flag at its default. is_wave is a separate
  // matter: the MP3 row is a sound but not a wave file, and its line names the format where the
  // WAV row's does not.
  sound.is_sound = true;
  sound.is_wave = is_wave;
  sound.format_name = format;
  sound.sample_kind = kind;
  sound.bits = bits;
  sound.encoding_name = encoding;
  sound.channels = channels;
  sound.sample_rate = rate;
  return sound;
}

// What the probe makes of bytes no sound reader knows.
SoundFormat NoSound() {
  SoundFormat sound;
  // The line expected for Files/2.wav does not quote this reason; it says only that there is no
  // wave header and that the bytes play as they are.
  sound.reason = "Invalid data found when processing input";
  return sound;
}

// For the row of a cut clip, whose line needs only a length. 5 * 44,100 = 220,500 frames give 5
// seconds. With its 44-byte header the file has 220,544 bytes, of which a track takes 176,400; the
// other 44,144, at 44,100 a second, are the 1.001 seconds cut.
SoundFormat Frames(int64_t frames) {
  SoundFormat sound;
  sound.frames = frames;
  return sound;
}

// The rows pin how lists of files are written. Two numbers in a row stay apart, as 1.bmp, 2.bmp,
// while three or more become a range, as 7.bmp to 9.bmp. After seven entries the rest are only
// counted: of 1, 2, 4, 7 to 9, 11, 13, 15, 17 and 19, the last two become "2 more". Words must
// also agree with the count, so lists of one file have rows of their own with "it" in place of
// "them".
TEST(FindingTextTest, OneLineAFinding) {
  const struct {
    // For room on the disk, the amount to free is what make needs less what is free: 1,411,200 -
    // 1,000,000 = 411,200 bytes. Where the two are equal, as in MakeRoom{1, 1}, the room is enough
    // and the line asks only for another run. A filler finding given no MakeRoom says nothing of
    // the disk.
    Finding finding;
    // The full text, with numbers grouped by commas: the filler rows spell out FillerSize(2) as
    // 313,462,000, so they also fail if that size changes.
    const char* line;
  } cases[] = {
      {Finding::PictureMissing(
           "Files/5.bmp", 5,
           {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}),
       "error: Files/5.bmp: missing, so the album ends after 5 pictures; "
       "6.bmp to 19.bmp are left out (renumber them, or run prepare)"},
      {Finding::PictureMissing("Files/0.bmp", 0,
                               {1, 2, 4, 7, 8, 9, 11, 13, 15, 17, 19}),
       "error: Files/0.bmp: missing, so the album has no pictures; 1.bmp, "
       "2.bmp, 4.bmp, 7.bmp to 9.bmp, 11.bmp, 13.bmp, 15.bmp and 2 more are "
       "left out (renumber them, or run prepare)"},
      {Finding::PictureUnreadable("Files/1.bmp", 1, "Is a directory", {}),
       "error: Files/1.bmp: there but does not open (Is a directory), so make "
       "takes it for missing and the album ends after 1 picture (make it a "
       "file that reads)"},
      {Finding::PicturesPastLast("Files", {98}),
       "error: Files: 98.bmp is numbered past 97.bmp, the last an album "
       "has, so it is left out (start another album with it)"},
      {Finding::NameCase("Files/1.BMP", 1, "1.bmp"),
       "warning: Files/1.BMP: make looks for 1.bmp and, names here being "
       "matched by case, does not count this file (rename it 1.bmp)"},
      {Finding::NameZeros("Files/007.bmp", 7, "7.bmp"),
       "warning: Files/007.bmp: make looks for 7.bmp, its number without "
       "leading zeros, and does not count this file (rename it 7.bmp)"},
      {Finding::ClipNotPlayable("Files/0.wav", 0,
                                Sound(true, "WAV", SampleKind::kSigned, 16,
                                      "Signed 16 bit PCM", 2, 48'000)),
       "warning: Files/0.wav: 16-bit stereo 48,000 Hz, so it plays as noise: "
       "the disc takes a clip's bytes as 8-bit mono 44,100 Hz (run prepare to "
       "convert it)"},
      {Finding::ClipNotPlayable("Files/1.wav", 1,
                                Sound(false, "MP3", SampleKind::kCompressed, 0,
                                      "MPEG Layer III", 1, 44'100)),
       "warning: Files/1.wav: not a wave file: MP3 (MPEG Layer III mono "
       "44,100 Hz), so it plays as noise: the disc takes a clip's bytes as "
       "8-bit mono 44,100 Hz (run prepare to convert it)"},
      {Finding::ClipNotPlayable("Files/2.wav", 2, NoSound()),
       "warning: Files/2.wav: no wave header: its bytes play as they are, as "
       "8-bit mono 44,100 Hz samples (if it is a sound file, run prepare to "
       "convert it)"},
      {Finding::ClipCut("Files/3.wav", 3, Frames(5 * 44'100), 44 + 5 * 44'100),
       "warning: Files/3.wav: 5 seconds long, so its last 1.001 seconds are "
       "cut: a track carries the first 4 seconds, header included (shorten "
       "it, or run prepare)"},
      {Finding::ClipsLeftOut("Files", {3}),
       "warning: Files: 3.wav is without its picture in the album, so it is "
       "left out (add its picture, or remove it)"},
      {Finding::TrackDamaged("CD/1.bin", 1,
                             {TrackFindingKind::kMarkers, 7, 70'561, 1, 0}),
       "error: CD/1.bin: frame 7 has 1 wrong marker byte, the first at "
       "offset 70,561, so the disc may show or play the track wrongly (run "
       "make again)"},
      {Finding::StaleCueSheet("CD/VEDA.cue", 20, 3),
       "warning: CD/VEDA.cue: names 20 picture tracks where make would now "
       "write 3, so the image is stale (run make again)"},
      {Finding::CueSheetByCase("CD/VEDA.cue", {0, 1, 2, 3}),
       "error: CD/VEDA.cue: names 0.bin to 3.bin in other letter case than "
       "the files have, as a sheet made on Windows does, so a CD writing tool "
       "here does not find them (run make here, or rename the files as the "
       "sheet names them)"},
      {Finding::FillerSize("CD/3.bin", 3, 1'000, uint64_t(FillerSize(2)),
                           std::nullopt),
       "error: CD/3.bin: the filler is 1,000 bytes, not 313,462,000 (run "
       "make again)"},
      // Cut short by a full disk: how much room make needs where the disk
      // has too little.
      {Finding::FillerSize("CD/3.bin", 3, 1'000, uint64_t(FillerSize(2)),
                           MakeRoom{313'461'000, 20'000}),
       "error: CD/3.bin: the filler is 1,000 bytes, not 313,462,000, cut "
       "short as by a full disk; make needs 313,461,000 bytes more than CD's "
       "files take now, and 20,000 are free (free 313,441,000 bytes, then run "
       "make again)"},
      {Finding::FillerSize("CD/3.bin", 3, 0, uint64_t(FillerSize(2)),
                           MakeRoom{2, 1}),
       "error: CD/3.bin: the filler is 0 bytes, not 313,462,000, cut short as "
       "by a full disk; make needs 2 bytes more than CD's files take now, and "
       "1 is free (free 1 byte, then run make again)"},
      {Finding::FillerSize("CD/3.bin", 3, 0, uint64_t(FillerSize(2)),
                           MakeRoom{1, 1}),
       "error: CD/3.bin: the filler is 0 bytes, not 313,462,000, cut short as "
       "by a full disk; CD's disk now has the room make needs (run make "
       "again)"},
      {Finding::NoRoom("CD", MakeRoom{1'411'200, 1'000'000}),
       "error: CD: not enough room on its disk, so make would stop when the "
       "disk is full; make needs 1,411,200 bytes more than CD's files take "
       "now, and 1,000,000 are free (free 411,200 bytes, then run make "
       "again)"},
      {Finding::NoPictures("Files/0.bmp"),
       "error: Files/0.bmp: missing, and Files holds no other picture, so the "
       "disc would hold no picture (put the pictures 0.bmp, 1.bmp, ... in "
       "Files, or run prepare)"},
      {Finding::NoCdFolder("CD", "No such file or directory"),
       "error: CD: not there as a folder (No such file or directory): make "
       "writes the image into it and does not create it (create the folder; "
       "prepare creates it with Files)"},
      {Finding::TracksUnnamed("CD", {3, 4, 5, 6, 20}, 600'000'000),
       "warning: CD: holds 3.bin to 6.bin, 20.bin (600,000,000 bytes in all), "
       "which the cue sheet does not name, so no burn takes them (an earlier "
       "make of more pictures left them; they can be deleted)"},
      // One file is "it".
      {Finding::TracksUnnamed("CD", {84}, 1'000),
       "warning: CD: holds 84.bin (1,000 bytes), which the cue sheet does "
       "not name, so no burn takes it (an earlier make of more pictures left "
       "it; it can be deleted)"},
      {Finding::TracksWithoutSheet("CD", {0}, 10),
       "warning: CD: holds 0.bin (10 bytes) but no cue sheet VEDA.cue, so "
       "there is no image to burn (run make again, or delete it)"},
      {Finding::TracksWithoutSheet("CD", {0, 1}, 10),
       "warning: CD: holds 0.bin, 1.bin (10 bytes in all) but no cue sheet "
       "VEDA.cue, so there is no image to burn (run make again, or delete "
       "them)"},
  };
  // An EXPECT, so one wrong line does not hide the others. The rows carry no label, as the printed
  // line itself names the severity and the file.
  for (const auto& c : cases) EXPECT_EQ(FindingLine(c.finding), c.line);
}

// The second argument is the number of errors found. With none the line says what make uses; with
// some it turns to "would use" and adds the refusal, so that it does not contradict the errors
// listed under it.
TEST(FindingTextTest, WhatMakeUsesAndWhatCdHolds) {
  // None, one and several pictures are each worded differently: no range for none, a single name
  // for one, and first to last for more, where 98 pictures end at 97.bmp because numbering starts
  // at 0.
  EXPECT_EQ(PictureCountLine(0, 0), "make uses no pictures");
  EXPECT_EQ(PictureCountLine(1, 0), "make uses 1 picture, 0.bmp");
  EXPECT_EQ(PictureCountLine(98, 0), "make uses 98 pictures, 0.bmp to 97.bmp");
  // The first line agrees with the errors below it.
  EXPECT_EQ(PictureCountLine(8, 1),
            "make would use 8 pictures, 0.bmp to 7.bmp, but refuses this "
            "album: 1 error below");
  EXPECT_EQ(PictureCountLine(0, 2),
            "make would use no pictures, but refuses this album: 2 errors "
            "below");
  // One ImageCheck is filled in step by step, so the order of the lines below matters. As made, it
  // stands for a CD folder without an image.
  ImageCheck image;
  EXPECT_EQ(ImageLine(image), "CD holds no image yet");
  // A sheet was found but picture_tracks is still at its default, which the line takes as a sheet
  // that does not read, not as an image without pictures.
  image.found = true;
  EXPECT_EQ(ImageLine(image), "CD holds a cue sheet that does not read");
  // Needs found to be set already; the count of 1 also checks the singular "picture".
  image.picture_tracks = 1;
  EXPECT_EQ(ImageLine(image), "CD holds an image of 1 picture");
}

}  // namespace
}  // namespace rovivar
