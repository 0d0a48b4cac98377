/*
 * Opens CD tracks from an album folder, a cue sheet and a disc image through SourceReader, and
 * compares the listed entries and the bytes given by Read and Stream with the files on disk. Read
 * adds what lies around a track where its file has it, and Stream gives the track alone. TheAlbum
 * makes one album and its images at first use and lends them unchanged to the tests that need a
 * full album's tracks. PatternFile tests write small sheets over a fresh ten-sector file instead.
 * Failures arrive as FileError, which ErrorOf turns into a value whose path and reason can be
 * compared.
 */
#include "source/track_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "album/album.h"
#include "album/track_decoder.h"
#include "album/track_file.h"
#include "album_fixture.h"
#include "example_files.h"
#include "module_env.h"
#include "one_file_image.h"
#include "platform/file.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

// With three pictures ExamplePicture gives each of its patterns once, so tracks mixed up with each
// other show in the picture. The album then has kPictures + 1 track files, the filler last.
constexpr int kPictures = 3;
// One sector counted in sample frames. Multiplied by kSampleFrameBytes it must give kSectorBytes
// again, so the division has to leave no remainder.
constexpr int kSectorFrames = kSectorBytes / kSampleFrameBytes;

// Writes the text as raw bytes, so zero bytes, carriage returns and a missing last line end reach
// the file just as a test spells them.
void WriteText(const fs::path& path, const std::string& text) {
  WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Bytes [begin, end) of a file, read without the reader.
std::vector<uint8_t> FileBytes(const fs::path& path, uint64_t begin,
                               uint64_t end) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(std::streamoff(begin));
  // The subtraction is unsigned, so `end` must not lie before `begin`. A range past the file's end
  // fails the count below, and the bytes not read stay zero.
  std::vector<uint8_t> bytes(end - begin);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  EXPECT_EQ(in.gcount(), std::streamsize(bytes.size())) << path;
  return bytes;
}

// The FileError that `open` throws.
FileError ErrorOf(const std::function<void()>& open) {
  try {
    open();
  } catch (const FileError& error) {
    return error;
  }
  // Reached only when `open` returns normally; an exception of another type passes through to
  // gtest. The failure is not fatal, so the caller goes on with an empty error and its own
  // comparisons run too.
  ADD_FAILURE() << "no FileError thrown";
  return FileError("", "");
}

// What one Stream call delivered. `all_zero` starts true and can only turn false, so a stream
// without bytes counts as zero and needs its length checked as well.
struct Streamed {
  std::vector<uint8_t> bytes;  // kept only while `keep`
  uint64_t length = 0;
  bool all_zero = true;
  size_t largest_chunk = 0;
};

// Measures each chunk as it comes, so a long filler can be checked with `keep` false without
// holding it in memory. The bytes are copied inside the callback, and nothing here uses the
// chunk's pointer after it.
Streamed StreamOf(TrackSource& source, size_t i, bool keep) {
  Streamed streamed;
  source.Stream(i, [&](const uint8_t* bytes, size_t size) {
    if (keep) streamed.bytes.insert(streamed.bytes.end(), bytes, bytes + size);
    streamed.length += size;
    streamed.all_zero =
        streamed.all_zero &&
        std::all_of(bytes, bytes + size, [](uint8_t b) { return b == 0; });
    streamed.largest_chunk = std::max(streamed.largest_chunk, size);
  });
  return streamed;
}

// An album of three pictures told apart, each with a clip of its own, made
// by the album run, and one-file images of its CD folder: unmoved, and
// moved later and earlier by a sector, as drives with those read offsets
// give them. Made once for every test.
struct MadeAlbum {
  AlbumFolder folder;
  std::vector<fs::path> track_files;
  std::vector<uint64_t> starts;  // of the image's tracks, then its length

  // The order matters: the run writes the track files, their sizes give the starts, and the images
  // are then joined from the same files. The loop over k includes kPictures, whose file is the
  // filler. The tones are 220, 440 and 660 Hz, so the sound also tells the tracks apart.
  MadeAlbum() {
    for (int k = 0; k < kPictures; ++k) {
      folder.AddPicture(k, ExamplePicture(k));
      folder.AddClip(k, EncodeWave(SineTone(220.0 * (k + 1), 2.5)));
    }
    const AlbumOutcome outcome = folder.Run();
    EXPECT_TRUE(outcome.finished) << Cause(outcome);
    std::vector<uint64_t> sizes;
    for (int k = 0; k <= kPictures; ++k) {
      track_files.push_back(folder.cd() / (std::to_string(k) + ".bin"));
      sizes.push_back(fs::file_size(track_files.back()));
    }
    starts = ImageTrackStarts(sizes);
    fs::create_directory(Images());
    for (int shift : {-kSectorFrames, 0, kSectorFrames}) {
      WriteOneFileImage(track_files, Images(), Stem(shift), shift);
    }
  }

  fs::path Images() const { return folder.path() / "images"; }
  static std::string Stem(int shift) { return "shift" + std::to_string(shift); }
  std::string ImageCue(int shift) const {
    return (Images() / (Stem(shift) + ".cue")).string();
  }
  std::string ImageBin(int shift) const {
    return (Images() / (Stem(shift) + ".bin")).string();
  }
};

// Built on the first call and kept until the program ends. Tests share it, so they get it const
// and must not change its files; a test that rewrites a sheet makes its own AlbumFolder.
const MadeAlbum& TheAlbum() {
  static const MadeAlbum album;
  return album;
}

// In this layout every track fills a file of its own, so each offset is 0 and a picture track read
// whole has no margin. The last entry is the filler, which has its own length and is refused by
// Read but not by Stream.
TEST(AlbumCdFolder, ListsItsTracksWithTheirFilesAndLengths) {
  const MadeAlbum& album = TheAlbum();
  const auto source = SourceReader().OpenTrackSource(album.folder.folder());
  EXPECT_EQ(source->name(), Album(album.folder.folder()).CueSheetPath());
  const std::vector<TrackEntry>& tracks = source->tracks();
  ASSERT_EQ(tracks.size(), size_t{kPictures + 1});
  for (int k = 0; k <= kPictures; ++k) {
    SCOPED_TRACE(k);
    const TrackEntry& track = tracks[k];
    EXPECT_EQ(track.number, k + 1);
    EXPECT_EQ(track.file, album.track_files[k].string());
    EXPECT_EQ(track.offset, 0u);
    EXPECT_EQ(track.length, k < kPictures
                                ? kTrackBytes
                                : uint64_t(FillerSize(kPictures - 1)));
    EXPECT_FALSE(track.name_case_differs);
    EXPECT_EQ(track.fault, TrackFault::kNone);
  }
  // One file a track: nothing around a track to give.
  for (int k = 0; k < kPictures; ++k) {
    const TrackBytes read = source->Read(k);
    EXPECT_EQ(read.start, 0u);
    EXPECT_EQ(read.length, kTrackBytes);
    EXPECT_EQ(read.bytes, album.folder.Track(k)) << k;
  }
  const Streamed first = StreamOf(*source, 0, true);
  EXPECT_EQ(first.bytes, album.folder.Track(0));
  // The filler is too long to hold and is streamed.
  const FileError too_long = ErrorOf([&] { source->Read(kPictures); });
  EXPECT_EQ(too_long.path(), album.track_files[kPictures].string());
  const Streamed filler = StreamOf(*source, kPictures, false);
  EXPECT_EQ(filler.length, uint64_t(FillerSize(kPictures - 1)));
  EXPECT_TRUE(filler.all_zero);
  EXPECT_LE(filler.largest_chunk, kStreamChunkBytes);
  EXPECT_EQ(source->read_problems(), 0);
}

TEST(AlbumCdFolder, ReadsASheetMadeOnWindows) {
  AlbumFolder album;
  album.AddPictures(2);
  ASSERT_TRUE(album.Run().finished);
  std::string sheet = album.CueSheet();
  // The search is case-sensitive, so a replaced name is not found again and the loop ends after
  // the last one. The files keep their small letters, so 0.bin is now listed as 0.BIN and has to
  // be matched regardless of case.
  for (size_t at; (at = sheet.find(".bin")) != std::string::npos;) {
    sheet.replace(at, 4, ".BIN");
  }
  WriteText(album.cd() / "VEDA.cue", sheet);
  const auto source =
      SourceReader().OpenCueSheet(Album(album.folder()).CueSheetPath());
  ASSERT_EQ(source->tracks().size(), 3u);
  for (const TrackEntry& track : source->tracks()) {
    SCOPED_TRACE(track.number);
    EXPECT_TRUE(track.name_case_differs);
    EXPECT_EQ(
        track.file,
        (album.cd() / (std::to_string(track.number - 1) + ".bin")).string());
    EXPECT_EQ(track.fault, TrackFault::kNone);
  }
  EXPECT_EQ(source->Read(1).bytes, album.Track(1));
}

enum class Opener { kCueSheet, kDisc };

struct ImageCase {
  int shift;  // sample frames, later when positive
  Opener opener;
};

// gtest allows only letters, digits and underscores in a case's name, so the shift's sign becomes
// a word: a negative shift opened as a disc gives DiscEarlier.
std::string CaseName(const testing::TestParamInfo<ImageCase>& info) {
  const int shift = info.param.shift;
  return std::string(info.param.opener == Opener::kDisc ? "Disc" : "CueSheet") +
         (shift < 0   ? "Earlier"
          : shift > 0 ? "Later"
                      : "Unmoved");
}

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ImageCase.
void PrintTo(const ImageCase& c, std::ostream* out) {
  *out << (c.opener == Opener::kDisc ? "disc" : "cue sheet") << ", shift "
       << c.shift << " sample frames";
}

class OneFileImage : public testing::TestWithParam<ImageCase> {
 protected:
  // Both openers get the CUE's path; the disc opener also needs the BIN of the same stem beside
  // it.
  std::unique_ptr<TrackSource> Open() const {
    const std::string cue = TheAlbum().ImageCue(GetParam().shift);
    return GetParam().opener == Opener::kDisc
               ? SourceReader().OpenDisc(cue)
               : SourceReader().OpenCueSheet(cue);
  }
};

TEST_P(OneFileImage, GivesEachTrackAtItsIndexWithItsMargins) {
  const MadeAlbum& album = TheAlbum();
  // The shift in bytes, signed because an image may be moved earlier. It moves the audio within
  // the image but not the sheet's indexes, so the expected offsets below are the same for every
  // shift.
  const int64_t shift = int64_t{GetParam().shift} * kSampleFrameBytes;
  const auto source = Open();
  const std::vector<TrackEntry>& tracks = source->tracks();
  ASSERT_EQ(tracks.size(), size_t{kPictures + 1});
  // The two openers name a different file for the same track: the disc gives the CUE it was opened
  // by, the sheet gives the BIN it points to.
  const std::string file = GetParam().opener == Opener::kDisc
                               ? album.ImageCue(GetParam().shift)
                               : album.ImageBin(GetParam().shift);
  for (int k = 0; k <= kPictures; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(tracks[k].number, k + 1);
    EXPECT_EQ(tracks[k].file, file);
    EXPECT_EQ(tracks[k].offset, album.starts[k]);
    // To the next track's pregap; the filler to the image's end.
    const uint64_t end =
        k < kPictures ? album.starts[k + 1] - kImagePregapSectors * kSectorBytes
                      : album.starts.back();
    EXPECT_EQ(tracks[k].length, end - album.starts[k]);
    EXPECT_EQ(tracks[k].fault, TrackFault::kNone);
  }
  for (int k = 0; k < kPictures; ++k) {
    SCOPED_TRACE(k);
    const TrackBytes read = source->Read(k);
    EXPECT_EQ(read.start, kTrackMarginBytes);
    EXPECT_EQ(read.length, kPaddedTrackBytes);
    // Unsigned, so even the first track must start at least one margin into the image.
    const uint64_t begin = album.starts[k] - kTrackMarginBytes;
    EXPECT_EQ(read.bytes, FileBytes(album.ImageBin(GetParam().shift), begin,
                                    album.starts[k] + kPaddedTrackBytes +
                                        kTrackMarginBytes));
    // The album's own track, where the drive's offset put it.
    const std::vector<uint8_t> own = album.folder.Track(k);
    // Keeps std::equal inside the bytes read: for an image moved later, the track's end moves a
    // sector into the margin after it. For one moved earlier, its beginning lies a sector before
    // `start`, which the margin in front has to cover.
    ASSERT_LE(int64_t(read.start) + shift + int64_t(own.size()),
              int64_t(read.bytes.size()));
    EXPECT_TRUE(std::equal(own.begin(), own.end(),
                           read.bytes.begin() + int64_t(read.start) + shift));
    EXPECT_EQ(source->read_problems(), 0);
  }
  const Streamed filler = StreamOf(*source, kPictures, false);
  EXPECT_EQ(filler.length, tracks[kPictures].length);
  EXPECT_TRUE(filler.all_zero);
  EXPECT_EQ(source->read_problems(), 0);
}

// Decodes each album track twice, from its own file and from the image. Picture and samples must
// agree whatever the shift, and the shift that decoding reports must equal the one the image was
// written with, sign included.
TEST_P(OneFileImage, DecodesToTheAlbumsOwnPicturesAndSamples) {
  const MadeAlbum& album = TheAlbum();
  const auto source = Open();
  for (int k = 0; k < kPictures; ++k) {
    SCOPED_TRACE(k);
    TrackBytes own;
    own.bytes = album.folder.Track(k);
    own.length = own.bytes.size();
    const DecodedTrack expected = DecodeTrack(own, TrackOrigin::kTrackFile);
    ASSERT_EQ(expected.content, TrackContent::kFrames);
    const DecodedTrack decoded =
        DecodeTrack(source->Read(k), TrackOrigin::kReadBack);
    ASSERT_EQ(decoded.content, TrackContent::kFrames);
    EXPECT_EQ(decoded.picture, expected.picture);
    EXPECT_EQ(decoded.samples, expected.samples);
    EXPECT_EQ(decoded.summary.shift_sample_frames, GetParam().shift);
  }
}

// Three shifts times two openers. MadeAlbum writes images for just these shifts, so a new one must
// be added to its list as well.
INSTANTIATE_TEST_SUITE_P(
    Shifts, OneFileImage,
    testing::Values(ImageCase{0, Opener::kCueSheet},
                    ImageCase{kSectorFrames, Opener::kCueSheet},
                    ImageCase{-kSectorFrames, Opener::kCueSheet},
                    ImageCase{0, Opener::kDisc},
                    ImageCase{kSectorFrames, Opener::kDisc},
                    ImageCase{-kSectorFrames, Opener::kDisc}),
    CaseName);

// A file of ten sectors whose every byte tells its place.
class PatternFile : public testing::Test {
 protected:
  static constexpr uint64_t kSize = 10 * kSectorBytes;

  // gtest builds a new fixture for each test, so one that cuts the file short does not affect the
  // next.
  PatternFile() {
    std::vector<uint8_t> bytes(kSize);
    // A sector is 2352 bytes, which leaves 93 when divided by 251. Sectors therefore begin with 0,
    // 93, 186, 28 and so on, and a read that is off by whole sectors gives different bytes.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i % 251);
    WriteBytes(Pattern(), bytes);
  }
  fs::path Pattern() const { return folder_.path() / "pattern.bin"; }
  std::string Sheet() const { return (folder_.path() / "x.cue").string(); }
  // Replaces the sheet on each call, so a test can open several texts in turn. The name
  // pattern.bin in a text is looked up beside the sheet.
  std::unique_ptr<TrackSource> OpenWith(const std::string& text) const {
    WriteText(Sheet(), text);
    return SourceReader().OpenCueSheet(Sheet());
  }

  TempFolder folder_;
};

// The last field of an index counts sectors. Track 1 ends where track 2's INDEX 00 begins, so it
// has 3 sectors and sector 3 belongs to no track. Track 3 has no INDEX 00, so track 2 runs from 4
// to 8. Track 3 takes the last two sectors, 8 to 10.
TEST_F(PatternFile, GivesTheMarginsTheFileHas) {
  const auto source = OpenWith(
      "FILE \"pattern.bin\" BINARY\n"
      "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
      "  TRACK 02 AUDIO\n    INDEX 00 00:00:03\n    INDEX 01 00:00:04\n"
      "  TRACK 03 AUDIO\n    INDEX 01 00:00:08\n");
  // Margins are cut at the file's ends: track 2 would reach past both and gets the whole file,
  // with `start` at sector 4. The rows fit a margin of four to seven sectors only; a longer one
  // would also take track 1's read past the end.
  struct Expected {
    uint64_t offset, length, begin, end;  // end: of the bytes read
  } const expected[] = {
      {0, 3 * kSectorBytes, 0, 3 * kSectorBytes + kTrackMarginBytes},
      {4 * kSectorBytes, 4 * kSectorBytes, 0, kSize},
      {8 * kSectorBytes, 2 * kSectorBytes, 8 * kSectorBytes - kTrackMarginBytes,
       kSize},
  };
  ASSERT_EQ(source->tracks().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TrackEntry& track = source->tracks()[i];
    EXPECT_EQ(track.file, Pattern().string());
    EXPECT_EQ(track.offset, expected[i].offset);
    EXPECT_EQ(track.length, expected[i].length);
    const TrackBytes read = source->Read(i);
    EXPECT_EQ(read.start, expected[i].offset - expected[i].begin);
    EXPECT_EQ(read.length, expected[i].length);
    EXPECT_EQ(read.bytes,
              FileBytes(Pattern(), expected[i].begin, expected[i].end));
    // Stream leaves the margins out, so its bytes match the entry's offset and length exactly.
    EXPECT_EQ(StreamOf(*source, i, true).bytes,
              FileBytes(Pattern(), track.offset, track.offset + track.length));
  }
}

TEST_F(PatternFile, ListsTracksWhoseFilesFail) {
  fs::create_directory(folder_.path() / "folder.bin");
  // Opening a FIFO for reading normally waits for a writer, and none comes here, so a reader that
  // did not check the kind of file first would hang the test.
  ASSERT_EQ(::mkfifo((folder_.path() / "fifo.bin").c_str(), 0600), 0);
  // Opening must succeed although no track is readable; each fault stays with its track. The
  // pattern file ends at 10 * 2352 = 23520. Track 5 starts inside it at sector 8 but ends at track
  // 6's index, 12 * 2352 = 28224. Track 6 starts there, already past the end, so its reason says
  // "starts".
  const auto source = OpenWith(
      "FILE \"gone.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
      "FILE \"folder.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n"
      "FILE \"fifo.bin\" BINARY\n  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n"
      "FILE \"pattern.bin\" BINARY\n  TRACK 04 MODE1/2352\n"
      "    INDEX 01 00:00:00\n"
      "  TRACK 05 AUDIO\n    INDEX 01 00:00:08\n"
      "  TRACK 06 AUDIO\n    INDEX 01 00:00:12\n"
      "FILE \"/dev/null\" BINARY\n  TRACK 07 AUDIO\n    INDEX 01 00:00:00\n");
  struct Expected {
    const char* file;
    TrackFault fault;
    std::string reason;
  } const expected[] = {
      {"gone.bin", TrackFault::kFileMissing, "No such file or directory"},
      {"folder.bin", TrackFault::kFileUnreadable, "Is a directory"},
      {"fifo.bin", TrackFault::kFileUnreadable, "Not a regular file"},
      {"pattern.bin", TrackFault::kDataTrack,
       "track 4 is a data track, not audio"},
      {"pattern.bin", TrackFault::kFileShort,
       "ends at byte 23520, before track 5 ends at byte 28224"},
      {"pattern.bin", TrackFault::kFileShort,
       "ends at byte 23520, before track 6 starts at byte 28224"},
      {"/dev/null", TrackFault::kFileUnreadable, "Not a regular file"},
  };
  const std::vector<TrackEntry>& tracks = source->tracks();
  ASSERT_EQ(tracks.size(), std::size(expected));
  for (size_t i = 0; i < tracks.size(); ++i) {
    SCOPED_TRACE(i);
    // Names are the sheet's folder's; an absolute one stays as it is.
    const std::string file = (folder_.path() / expected[i].file).string();
    EXPECT_EQ(tracks[i].number, int(i) + 1);
    EXPECT_EQ(tracks[i].file, file);
    EXPECT_EQ(tracks[i].fault, expected[i].fault);
    EXPECT_EQ(tracks[i].reason, expected[i].reason);
    const FileError error = ErrorOf([&] { source->Read(i); });
    EXPECT_EQ(error.path(), file);
    EXPECT_EQ(error.reason(), expected[i].reason);
    EXPECT_THROW(StreamOf(*source, i, false), FileError);
  }
}

// The track is listed as sectors 2 to 10 while the file is whole. Cutting the file to 5 * 2352 =
// 11760 bytes leaves that entry out of date, so the shortage has to be noticed at the time of
// reading, by Read and by Stream.
TEST_F(PatternFile, TellsAFileCutShortAfterTheSheetOpened) {
  const auto source = OpenWith(
      "FILE \"pattern.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:02\n");
  fs::resize_file(Pattern(), 5 * kSectorBytes);
  const FileError error = ErrorOf([&] { source->Read(0); });
  EXPECT_EQ(error.path(), Pattern().string());
  // rfind from position 0 tests for a beginning; the rest of the reason is left open.
  EXPECT_EQ(error.reason().rfind("ends at byte 11760, before", 0), 0u)
      << error.reason();
  EXPECT_THROW(StreamOf(*source, 0, false), FileError);
}

// Texts that are not cue sheets, and what is said of them. Nothing may
// reach the program's output, though libcue prints what it finds wrong.
TEST_F(PatternFile, TellsWhatIsNotACueSheet) {
  const std::string track = "TRACK 01 AUDIO\nINDEX 01 00:00:00\n";
  const std::string file = "FILE pattern.bin BINARY\n";
  const std::vector<uint8_t> bitmap = EncodeBitmap(BitmapRecipe());
  // The text is a std::string because two cases hold zero bytes: the bitmap and the sheet with one
  // in place of a line end. The latter needs its length given, 14 + 1 + 17 + 1 = 33, since a plain
  // literal would stop at the zero.
  struct Case {
    std::string text;
    std::string reason;
  } const cases[] = {
      {"", "not a cue sheet (empty)"},
      {" \r\n\t\n", "not a cue sheet (empty)"},
      {"hello world\n", "not a cue sheet"},
      {std::string(bitmap.begin(), bitmap.end()), "not a cue sheet"},
      {file, "not a cue sheet"},  // no track
      {file + "TRACK 01 AUDIO\n", "not a cue sheet"},
      {track, "not a cue sheet"},  // no file
      {file + std::string("TRACK 01 AUDIO\0INDEX 01 00:00:00\n", 33),
       "not a cue sheet"},
      {file + "TRACK 01 AUDIO\nINDEX 101 00:00:00\n", "not a cue sheet"},
      {file + "TRACK 01 AUDIO\nINDEX 02 00:00:05\n",
       "not a cue sheet (track 1 has no INDEX 01)"},
      {file + file + track, "not a cue sheet"},  // two files for one track
      // No gain: the scanner echoes the line's end and takes the next line
      // for the gain.
      {"REM REPLAYGAIN_ALBUM_GAIN\nREM x\n" + file + track, "not a cue sheet"},
      // A next track one sector early, and its pregap before the track.
      {file + "TRACK 01 AUDIO\nINDEX 01 00:00:05\n"
              "TRACK 02 AUDIO\nINDEX 01 00:00:04\n",
       "not a cue sheet (track 2 begins before track 1)"},
      {file + "TRACK 01 AUDIO\nINDEX 01 00:00:05\n"
              "TRACK 02 AUDIO\nINDEX 00 00:00:01\nINDEX 01 00:00:09\n",
       "not a cue sheet (track 2 begins before track 1)"},
      {"FILE " + std::string(1'100, 'a') + " BINARY\n" + track,
       "not a cue sheet (track 1 names a file too long)"},
  };
  // gtest redirects the file descriptors, so output printed from C code in a library is caught
  // too. Its own failure messages go to stdout, so a case that fails in the loop also makes the
  // stdout check below fail.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    const FileError error = ErrorOf([&] { OpenWith(c.text); });
    EXPECT_EQ(error.path(), Sheet()) << c.text;
    EXPECT_EQ(error.reason(), c.reason) << c.text;
  }
  // Pushes out what the C library still buffers, so that it counts as captured.
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A good sheet follows each broken one at once, in the same process, so scanner state left over
// from the broken one would spoil the good one's track, file or length.
TEST_F(PatternFile, ReadsASheetAfterOnesCutShort) {
  const std::string good =
      "FILE pattern.bin BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n";
  // Each leaves libcue's scanner inside a line of its own kind.
  for (const char* cut : {"FILE", "TITLE", "REM DATE",
                          "REM REPLAYGAIN_ALBUM_GAIN", "FILE \"pattern", "'"}) {
    SCOPED_TRACE(cut);
    EXPECT_THROW(OpenWith(cut), FileError);
    const auto source = OpenWith(good);
    ASSERT_EQ(source->tracks().size(), 1u);
    EXPECT_EQ(source->tracks()[0].file, Pattern().string());
    EXPECT_EQ(source->tracks()[0].length, kSize);
  }
}

TEST_F(PatternFile, ReadsTheFormsSheetsComeIn) {
  // Each form must give the same track, from sector 2 to the end of the file. The third starts
  // with the UTF-8 byte order mark. Its literal is split before FILE because a hex escape takes in
  // every hex digit that follows, and F is one.
  for (const std::string& text :
       {std::string("FILE pattern.bin BINARY\nTRACK 01 AUDIO\n"
                    "INDEX 01 00:00:02"),  // no last line end
        std::string("FILE pattern.bin BINARY\r\nTRACK 01 AUDIO\r\n"
                    "INDEX 01 00:00:02\r\n"),
        std::string("\xEF\xBB\xBF"
                    "FILE \"pattern.bin\" BINARY\n  TRACK 01 AUDIO\n"
                    "    TITLE \"Zo\xC3\xAB\"\n    INDEX 01 00:00:02\n"),
        std::string("REM COMMENT \"ripped\"\nPERFORMER \"x\"\n"
                    "FILE pattern.bin BINARY\nTRACK 01 AUDIO\n"
                    "FLAGS DCP\nINDEX 01 00:00:02\n")}) {
    SCOPED_TRACE(text);
    const auto source = OpenWith(text);
    ASSERT_EQ(source->tracks().size(), 1u);
    EXPECT_EQ(source->tracks()[0].offset, 2 * kSectorBytes);
    EXPECT_EQ(source->tracks()[0].length, kSize - 2 * kSectorBytes);
  }
}

TEST(OpenErrors, SayWhatIsNotThere) {
  TempFolder folder;
  const std::string missing = (folder.path() / "missing").string();
  const std::string album = folder.path().string();
  using Open =
      std::unique_ptr<TrackSource> (TrackReader::*)(const std::string&) const;
  struct Case {
    // A pointer to member, so that one loop can call each of the openers.
    Open open;
    std::string where, path;
  } const cases[] = {
      {&TrackReader::OpenTrackSource, missing, missing},
      {&TrackReader::OpenCueSheet, missing, missing},
      {&TrackReader::OpenDisc, missing, missing},
      // a folder: an album's
      {&TrackReader::OpenTrackSource, album, Album(album).CueSheetPath()},
  };
  for (const Case& c : cases) {
    const FileError error = ErrorOf([&] { (SourceReader().*c.open)(c.where); });
    EXPECT_EQ(error.path(), c.path);
    EXPECT_EQ(error.reason(), "No such file or directory") << c.path;
  }
}

TEST(OpenErrors, SayWhyWhatIsThereDoesNotOpen) {
  TempFolder folder;
  // Only OpenTrackSource takes a folder for an album; OpenCueSheet wants a file.
  EXPECT_EQ(ErrorOf([&] {
              SourceReader().OpenCueSheet(folder.path().string());
            }).reason(),
            "Is a directory");
  // An image's BIN given for its sheet is not read whole.
  const fs::path bin = folder.path() / "image.bin";
  WriteBytes(bin, {});
  // 5 << 20 is 5 MiB, well over the 1 MiB limit. The file has to exist before it can be resized,
  // hence the empty write above.
  fs::resize_file(bin, 5 << 20);
  EXPECT_EQ(
      ErrorOf([&] { SourceReader().OpenTrackSource(bin.string()); }).reason(),
      "not a cue sheet (larger than 1 MiB)");

  // Not a disc image, and a sheet without the BIN named like it.
  const fs::path text = folder.path() / "notes.txt";
  WriteText(text, "not a disc\n");
  const fs::path lone_cue = folder.path() / "lone.cue";
  WriteText(lone_cue,
            "FILE \"lone.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n");
  // Only a reason that is not empty is asked for, not its wording, and nothing may be printed to
  // stderr while the openings fail.
  testing::internal::CaptureStderr();
  for (const fs::path& path : {text, lone_cue}) {
    const FileError error =
        ErrorOf([&] { SourceReader().OpenDisc(path.string()); });
    EXPECT_EQ(error.path(), path.string());
    EXPECT_NE(error.reason(), "");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace rovivar
