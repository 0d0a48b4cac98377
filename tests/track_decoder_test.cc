/*
 * Lays out one track from random picture and sample bytes, presents it whole, damaged, cut or
 * shifted, and checks what DecodeTrack makes of it. Fixture tests pass track_ or an altered copy
 * through Formed, then compare the decoded picture, samples, summary and findings with values
 * worked out from the layout. Findings are compared as text, so their order and every number
 * count. Offsets in them run from the start of the reading, so a shift moves them and can make
 * them negative. The helpers number frames 0 to 59, findings 1 to 60, with 0 where no single frame
 * is meant. The last two tests need no fixture: one decodes the output of an album run, the other
 * feeds in bytes that hold no frames.
 */
#include "album/track_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <string>

#include "album/picture_loader.h"
#include "album/sample_loader.h"
#include "album/track_file.h"
#include "album/zero_bytes.h"
#include "album_fixture.h"

namespace rovivar {
namespace {

// CD audio plays 75 sectors a second, so 150 sectors last 2 seconds.
constexpr size_t kPregapBytes = 150 * kSectorBytes;  // 2 seconds
// 588 sample frames of 4 bytes are 2352 bytes, less than a frame's lead-in, so even the earlier
// form without margins loses only lead-in groups.
constexpr int64_t kShiftBytes = 588 * kSampleFrameBytes;

const char* KindName(TrackFindingKind kind) {
  switch (kind) {
    case TrackFindingKind::kSize:
      return "size";
    case TrackFindingKind::kShift:
      return "shift";
    case TrackFindingKind::kMissingBytes:
      return "missing";
    case TrackFindingKind::kMarkers:
      return "markers";
    case TrackFindingKind::kPictureDiffers:
      return "differs";
    case TrackFindingKind::kPictureUndecided:
      return "undecided";
    case TrackFindingKind::kZeroTail:
      return "tail";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler that
  // warns about unhandled enumerators can point out a new kind.
  return "?";
}

// A finding as "kind frame offset count expected", so that a failure shows
// every number.
std::string Text(const TrackFinding& f) {
  // For example, one wrong marker at byte 500002, in frame 43, reads "markers 43 500002 1 0".
  return std::string(KindName(f.kind)) + " " + std::to_string(f.frame) + " " +
         std::to_string(f.offset) + " " + std::to_string(f.count) + " " +
         std::to_string(f.expected);
}

// Keeps the decoder's order, so a comparison with an expected list also fails on an extra finding
// or on two that are swapped.
std::vector<std::string> Texts(const DecodedTrack& decoded) {
  std::vector<std::string> texts;
  for (const TrackFinding& f : decoded.findings) texts.push_back(Text(f));
  return texts;
}

// How a track reaches the decoder: as make writes it, or read back from a
// one-file image (a 2-second zero pregap, the track padded to whole
// sectors, the next track's pregap) by a drive whose read offset shifts
// every byte by `shift` bytes, later when positive.
struct Form {
  const char* name;
  TrackOrigin origin;
  // Applied only to the read-back origin; Formed hands a track file over unshifted.
  int64_t shift;
  bool margins;  // whether the source gives the bytes around the track
};
constexpr Form kFile{"track file", TrackOrigin::kTrackFile, 0, false};
constexpr Form kLater{"read back +588", TrackOrigin::kReadBack, kShiftBytes,
                      true};
constexpr Form kEarlier{"read back -588", TrackOrigin::kReadBack, -kShiftBytes,
                        true};
constexpr Form kForms[] = {kFile, kLater, kEarlier};

// For a read-back form the result covers one padded track, plus kTrackMarginBytes on each side
// when the form has margins. start then skips the front margin, so offset 0 is where an unshifted
// track would begin. Without margins, whatever the shift pushes past either end is gone from the
// reading.
TrackBytes Formed(const std::vector<uint8_t>& track, const Form& form) {
  if (form.origin == TrackOrigin::kTrackFile) {
    return {track, 0, track.size()};
  }
  std::vector<uint8_t> image(kPregapBytes, 0);
  image.insert(image.end(), track.begin(), track.end());
  // The max keeps a track longer than the padded length whole in the image instead of cutting it.
  image.resize(kPregapBytes + std::max(track.size(), kPaddedTrackBytes), 0);
  image.resize(image.size() + kPregapBytes, 0);

  // Signed arithmetic from here on, because a shift can take an index below zero.
  const int64_t margin = form.margins ? kTrackMarginBytes : 0;
  const int64_t from = kPregapBytes - margin;
  const int64_t to = kPregapBytes + kPaddedTrackBytes + margin;
  TrackBytes read{{}, static_cast<size_t>(margin), kPaddedTrackBytes};
  for (int64_t i = from; i < to; ++i) {
    // The byte at image position j turns up at j + shift. With shift 2352 the track's first byte
    // lands 2352 bytes after read.start; with -2352 it lands in the front margin, or nowhere when
    // there is none. Positions outside the image read as zero.
    const int64_t j = i - form.shift;
    read.bytes.push_back(j >= 0 && j < int64_t(image.size()) ? image[j] : 0);
  }
  return read;
}

// Where the layout puts picture byte i of frame f (0 to 59), and its
// marker byte k (0 to 2) of group g.
constexpr size_t PictureByteAt(size_t f, size_t i) {
  return f * kFrameBytes + (kLeadInGroups + i / 2) * kGroupBytes + i % 2;
}
// Byte 3 of a group is its sample, so k stops at 2.
constexpr size_t MarkerAt(size_t f, size_t g, size_t k) {
  return f * kFrameBytes + g * kGroupBytes + k;
}

class TrackDecoderTest : public ::testing::Test {
 protected:
  TrackDecoderTest() {
    // The fixed seed, with a generator whose sequence the C++ standard defines, gives each test
    // the same picture and samples. The picture is drawn first, so changing its size would change
    // the samples too.
    std::mt19937 random(20261222);
    for (uint8_t& b : picture_) b = uint8_t(random());
    for (uint8_t& s : samples_) s = uint8_t(random());
    TrackLayout layout;
    layout.LayOutFrames(picture_, samples_);
    track_.assign(layout.data(), layout.data() + kFramesBytes);
    // The layout supplies the frames alone; the resize appends the zero tail that completes the
    // track.
    track_.resize(kTrackBytes, 0);
  }

  // Comparing with == inside EXPECT_TRUE reports a mismatch without printing the buffers. Tests
  // that loop over forms or cases set SCOPED_TRACE first, since a failure in here would not say
  // which one it was.
  void ExpectPictureAndSamples(const DecodedTrack& decoded) const {
    EXPECT_EQ(decoded.content, TrackContent::kFrames);
    EXPECT_TRUE(decoded.picture == picture_);
    EXPECT_TRUE(decoded.samples == samples_);
  }

  PictureBytes picture_;
  SampleBuffer samples_;
  std::vector<uint8_t> track_;
};

TEST_F(TrackDecoderTest, WholeTrackDecodesExactlyInEveryForm) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    const DecodedTrack decoded = DecodeTrack(Formed(track_, form), form.origin);
    ExpectPictureAndSamples(decoded);
    EXPECT_EQ(Texts(decoded), std::vector<std::string>());
    const TrackSummary& s = decoded.summary;
    EXPECT_EQ(s.frames_found, 60);
    EXPECT_EQ(s.frames_intact, 60);
    EXPECT_EQ(s.frames_differing, 0);
    EXPECT_TRUE(s.picture_decided);
    // A read-back shift shows up in the summary and is no finding. In a track file it is one, as
    // the "bytes before it" case of TrackFileOfAnotherLength expects.
    EXPECT_EQ(s.shift_bytes, form.shift);
    EXPECT_EQ(s.shift_sample_frames, form.shift / 4);
  }
}

TEST_F(TrackDecoderTest, ReadBackWithTheNextTracksPregapIsWhole) {
  // As a drive reads a track when it does not know the next one's pregap.
  TrackBytes read = Formed(track_, kLater);
  // Everything after the track in this reading is already zero, so appending zeros at the very end
  // equals having read the next pregap. The length must grow with it, or the decoder would take
  // the added bytes for margin.
  read.bytes.resize(read.bytes.size() + kPregapBytes, 0);
  read.length += kPregapBytes;
  ExpectPictureAndSamples(DecodeTrack(read, TrackOrigin::kReadBack));
  EXPECT_EQ(Texts(DecodeTrack(read, TrackOrigin::kReadBack)),
            std::vector<std::string>());

  // Sound where that pregap should be silent is not a pregap.
  read.bytes[read.start + kPaddedTrackBytes + 1000] = 7;
  const DecodedTrack noisy = DecodeTrack(read, TrackOrigin::kReadBack);
  // An ASSERT, because indexing an empty list below would be undefined. Only the first finding is
  // pinned down; others may follow it.
  ASSERT_FALSE(noisy.findings.empty());
  EXPECT_EQ(noisy.findings[0].kind, TrackFindingKind::kSize);
}

// Without margins, what the shift pushes out is reported as missing, at its offset in the reading.
// Shifted by 2352, the 787220-byte track ends at 789572, which is 1652 past the 787920 bytes read:
// only zero tail, so all 60 frames stay intact. Shifted by -2352, it loses 588 groups of frame 1's
// lead-in and with them 588 samples; the frame is still found but is no longer intact.
TEST_F(TrackDecoderTest, ReadBackTakesOnlyTheBytesTheShiftReaches) {
  const struct {
    const char* name;
    int64_t shift;
    bool margins;
    size_t length;
    std::vector<std::string> findings;
    size_t kept_from, kept_to;  // the samples read, the others silent
    int frames_found, frames_intact;
  } cases[] = {
      {"later, the zero tail runs past the end",
       kShiftBytes,
       false,
       kPaddedTrackBytes,
       {"missing 0 787920 1652 0"},
       0,
       kTrackSamples,
       60,
       60},
      {"earlier, frame 1's start is lost",
       -kShiftBytes,
       false,
       kPaddedTrackBytes,
       {"missing 0 -2352 2352 0"},
       588,
       kTrackSamples,
       60,
       59},
      {"one sample frame earlier",
       -4,
       false,
       kPaddedTrackBytes,
       {"missing 0 -4 4 0"},
       1,
       kTrackSamples,
       60,
       59},
      // What follows a track belongs to the next one.
      {"a short track with bytes after it",
       0,
       true,
       500'000,
       {"size 0 500000 500000 787920", "missing 0 500000 287220 0"},
       0,
       125'000,
       43,
       42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Form form{"", TrackOrigin::kReadBack, c.shift, c.margins};
    TrackBytes read = Formed(track_, form);
    // Only the length is cut; the bytes beyond it stay in the buffer. In the short case they are
    // the real rest of the track, yet they must count as missing. 500000 bytes hold 42 whole
    // frames of 11760 bytes and part of the 43rd, and 500000 / 4 = 125000 samples.
    read.length = c.length;
    const DecodedTrack decoded = DecodeTrack(read, form.origin);
    EXPECT_EQ(Texts(decoded), c.findings);
    EXPECT_TRUE(decoded.picture == picture_);
    // Samples that were not read must come out as silence, not as zero or as stale bytes.
    SampleBuffer expected;
    expected.fill(kSilence);
    std::copy(samples_.begin() + c.kept_from, samples_.begin() + c.kept_to,
              expected.begin() + c.kept_from);
    EXPECT_TRUE(decoded.samples == expected);
    EXPECT_EQ(decoded.summary.frames_found, c.frames_found);
    EXPECT_EQ(decoded.summary.frames_intact, c.frames_intact);
    EXPECT_EQ(decoded.summary.shift_bytes, c.shift);
  }
}

// At most 20 of the 60 copies of a picture byte are wrong, so at least 40 agree, more than the 30
// that a majority has to exceed. Markers stay untouched, so all 60 frames count as intact and have
// a vote.
TEST_F(TrackDecoderTest, MajorityRecoversPictureFromDamagedFrames) {
  // 20 frames, frame 1 and 19 others, each damaged in a run of picture
  // bytes at a random place.
  std::mt19937 random(5);
  std::vector<size_t> frames(kFramesPerTrack - 1);
  std::iota(frames.begin(), frames.end(), 1);
  std::shuffle(frames.begin(), frames.end(), random);
  frames.resize(19);
  // Frame 1 is always among the damaged, so a decoder that merely copied its picture would fail.
  // Being the lowest, it is also the frame the finding must name.
  frames.insert(frames.begin(), 0);
  std::vector<uint8_t> damaged = track_;
  size_t first_offset = 0;
  for (size_t f : frames) {
    const size_t from = random() % kPictureSize;
    // from is below kPictureSize, so at least one byte remains and the run never passes the
    // picture's end.
    const size_t count =
        1 + random() % std::min<size_t>(200, kPictureSize - from);
    for (size_t i = from; i < from + count; ++i) {
      // XOR with 1 to 255 always changes the byte, so each chosen frame really differs.
      damaged[PictureByteAt(f, i)] ^= uint8_t(1 + random() % 255);
    }
    if (f == frames.front()) first_offset = PictureByteAt(f, from);
  }

  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    const DecodedTrack decoded =
        DecodeTrack(Formed(damaged, form), form.origin);
    ExpectPictureAndSamples(decoded);
    // One finding covers all the damage: the first differing frame, its first differing byte, and
    // a count of frames, not of bytes.
    EXPECT_EQ(Texts(decoded),
              std::vector<std::string>{
                  "differs " + std::to_string(frames.front() + 1) + " " +
                  std::to_string(first_offset + form.shift) + " 20 0"});
    EXPECT_EQ(decoded.summary.frames_intact, 60);
    EXPECT_EQ(decoded.summary.frames_differing, 20);
    EXPECT_TRUE(decoded.summary.picture_decided);
  }
}

// Frame 0 holds a in the two undecided cases, so falling back on frame 1 gives a there as well. In
// the third case frame 0 holds b and is outvoted, 31 of 60. In the last, the 29 intact frames all
// hold a and decide alone; the 31 others are not even counted as differing.
TEST_F(TrackDecoderTest, PictureByteNeedsMoreThanHalfTheIntactFrames) {
  constexpr size_t kByte = 1234;
  // The casts wrap at 256, so the three values are distinct whatever the picture byte is.
  const uint8_t a = picture_[kByte], b = uint8_t(a + 1), c = uint8_t(a + 2);
  const struct {
    const char* name;
    std::function<uint8_t(size_t f)> value;  // frame f's (0 to 59)
    size_t damaged_markers;  // frames 0 to this one less: a marker off
    bool decided;
    int differing;
  } cases[] = {
      {"30 against 30", [&](size_t f) { return f % 2 ? b : a; }, 0, false, 0},
      {"20, 20 and 20",
       [&](size_t f) { return f % 3 == 0   ? a
                              : f % 3 == 1 ? b
                                           : c; }, 0, false,
       0},
      {"29 against 31", [&](size_t f) { return f < 29 ? b : a; }, 0, true, 29},
      // The frames with damaged markers have no vote.
      {"29 intact against 31 damaged", [&](size_t f) { return f < 31 ? b : a; },
       31, true, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<uint8_t> track = track_;
    for (size_t f = 0; f < kFramesPerTrack; ++f) {
      track[PictureByteAt(f, kByte)] = test.value(f);
      if (f < test.damaged_markers) track[MarkerAt(f, 0, 0)] ^= 1;
    }
    const DecodedTrack decoded =
        DecodeTrack(Formed(track, kFile), TrackOrigin::kTrackFile);
    EXPECT_EQ(decoded.summary.picture_decided, test.decided);
    EXPECT_EQ(decoded.summary.frames_differing, test.differing);
    EXPECT_EQ(decoded.picture[kByte], a);  // the majority's, or frame 1's
    // With the contested byte put back, the rest of the picture must match exactly, which shows
    // that one undecided byte does not spoil its neighbours.
    PictureBytes others = decoded.picture;
    others[kByte] = picture_[kByte];
    EXPECT_TRUE(others == picture_);
    const std::vector<std::string> texts = Texts(decoded);
    const std::string undecided =
        "undecided 0 " + std::to_string(PictureByteAt(0, kByte)) + " 1 0";
    // Counts this one text instead of comparing the whole list, since some cases also yield
    // findings about differing frames or markers.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), undecided),
              test.decided ? 0 : 1);
  }
}

// However many markers are wrong in a frame, it gets one finding with the first wrong byte and
// their number: 670 * 3 = 2010 for a whole lead-in. With every marker wrong, frame 30 is no longer
// found, yet its samples must still come out, so their place has to follow from the other frames.
TEST_F(TrackDecoderTest, WrongMarkersNameTheirFrameAndFirstByte) {
  const struct {
    const char* name;
    size_t frame;  // 0 to 59
    // Damages `groups` groups from `group` on, and in each the bytes first_byte to last_byte, both
    // included.
    size_t group, groups, first_byte, last_byte;
    int frames_found;
  } cases[] = {
      {"the track's first byte", 0, 0, 1, 0, 0, 60},
      {"a lead-out byte", 6, 2275, 1, 1, 1, 60},
      {"a picture marker", 59, 770, 1, 2, 2, 60},
      {"frame 1's whole lead-in", 0, 0, kLeadInGroups, 0, 2, 60},
      {"every marker of frame 30", 29, 0, kFrameGroups, 0, 2, 59},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> track = track_;
    uint64_t count = 0;
    for (size_t g = c.group; g < c.group + c.groups; ++g) {
      for (size_t k = c.first_byte; k <= c.last_byte; ++k) {
        // Picture groups carry their marker in byte 2 alone.
        const bool picture =
            g >= kLeadInGroups && g < kLeadInGroups + kPictureGroups;
        // Bytes 0 and 1 of a picture group are picture data; flipping them would add a "differs"
        // finding and inflate the count.
        if (picture && k < 2) continue;
        track[MarkerAt(c.frame, g, k)] ^= 0xFF;
        ++count;
      }
    }
    for (const Form& form : kForms) {
      SCOPED_TRACE(std::string(c.name) + ", " + form.name);
      const DecodedTrack decoded =
          DecodeTrack(Formed(track, form), form.origin);
      ExpectPictureAndSamples(decoded);
      // Negative for the track's first byte in the earlier form: 0 - 2352.
      const int64_t offset =
          int64_t(MarkerAt(c.frame, c.group, c.first_byte)) + form.shift;
      EXPECT_EQ(Texts(decoded), std::vector<std::string>{
                                    "markers " + std::to_string(c.frame + 1) +
                                    " " + std::to_string(offset) + " " +
                                    std::to_string(count) + " 0"});
      EXPECT_EQ(decoded.summary.frames_found, c.frames_found);
      EXPECT_EQ(decoded.summary.frames_intact, 59);
      EXPECT_EQ(decoded.summary.shift_bytes, form.shift);
    }
  }
}

// A size finding gives the shorter of the actual and expected lengths as its offset, then both
// lengths. A track file is expected to have 787220 bytes, without the sector padding of the
// read-back cases.
TEST_F(TrackDecoderTest, TrackFileOfAnotherLength) {
  std::vector<uint8_t> longer = track_;
  longer.insert(longer.end(), 100, 0x77);
  std::vector<uint8_t> pushed = track_;
  // The four bytes look like one more lead-in group, so the shift of 4 can't be told from the
  // first bytes alone; the frames behind them have to settle it.
  pushed.insert(pushed.begin(), 4, kLeadInMarker);
  // Cut after 851 of frame 43's picture groups, the last with its marker
  // wrong: an odd number of them.
  constexpr size_t kCut = MarkerAt(42, kLeadInGroups + 851, 0);
  std::vector<uint8_t> cut(track_.begin(), track_.begin() + kCut);
  // Two bytes before the cut is byte 2 of the last group, its marker. This checks that the marker
  // test reaches the very last group present.
  cut[kCut - 2] ^= 1;
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<std::string> findings;
    int frames_found, frames_intact;
    size_t samples_kept;
  } cases[] = {
      {"cut in frame 43",
       {track_.begin(), track_.begin() + 500'000},
       {"size 0 500000 500000 787220", "missing 0 500000 287220 0"},
       43,
       42,
       125'000},
      {"cut in frame 43 after a wrong marker",
       cut,
       {"size 0 500004 500004 787220", "missing 0 500004 287216 0",
        "markers 43 500002 1 0"},
       43,
       42,
       125'001},
      {"cut in the zero tail",
       {track_.begin(), track_.begin() + 787'000},
       {"size 0 787000 787000 787220", "missing 0 787000 220 0"},
       60,
       60,
       kTrackSamples},
      {"bytes after it",
       longer,
       {"size 0 787220 787320 787220"},
       60,
       60,
       kTrackSamples},
      {"bytes before it",
       pushed,
       {"size 0 787220 787224 787220", "shift 0 4 0 0"},
       60,
       60,
       kTrackSamples},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedTrack decoded =
        DecodeTrack(Formed(c.bytes, kFile), TrackOrigin::kTrackFile);
    EXPECT_EQ(decoded.content, TrackContent::kFrames);
    EXPECT_EQ(Texts(decoded), c.findings);
    EXPECT_TRUE(decoded.picture == picture_);
    SampleBuffer expected = samples_;
    // Samples are kept from the start of the track, so everything from samples_kept on must be
    // silent.
    std::fill(expected.begin() + c.samples_kept, expected.end(), kSilence);
    EXPECT_TRUE(decoded.samples == expected);
    EXPECT_EQ(decoded.summary.frames_found, c.frames_found);
    EXPECT_EQ(decoded.summary.frames_intact, c.frames_intact);
  }
}

TEST_F(TrackDecoderTest, NonzeroByteInTheZeroTail) {
  const struct {
    // A reference is enough, as the forms are constants that outlive the test.
    const Form& form;
    // 705600 is the first byte after the frames, and 787500 lies past the track's own end, in the
    // padding. In the later form that byte moves to 789852, beyond the 787920 bytes of the reading
    // proper, so it is seen only through the margin.
    size_t at;  // in the track, or in its sector padding
  } cases[] = {{kFile, kFramesBytes},
               {kFile, 750'000},
               {kFile, kTrackBytes - 1},
               {kLater, 787'500},
               {kEarlier, kPaddedTrackBytes - 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form.name) + " " + std::to_string(c.at));
    std::vector<uint8_t> track = track_;
    // Grows the copy just far enough to hold a byte in the padding; Formed fills up the rest with
    // zeros.
    track.resize(std::max(c.at + 1, track.size()), 0);
    track[c.at] = 1;
    const DecodedTrack decoded =
        DecodeTrack(Formed(track, c.form), c.form.origin);
    ExpectPictureAndSamples(decoded);
    EXPECT_EQ(
        Texts(decoded),
        std::vector<std::string>{
            "tail 0 " + std::to_string(int64_t(c.at) + c.form.shift) + " 0 0"});
  }
}

// Compares the run's tracks with what the loaders give for the same album, so decoding has to undo
// exactly what the run wrote.
TEST(TrackDecoderAlbumTest, AlbumRunsTracksAndFillerReadBack) {
  AlbumFolder album;
  album.AddPicture(0, ExamplePicture(0));
  album.AddPicture(1, ExamplePicture(1));
  album.AddClip(0, EncodeWave(SineTone(440, 1.5)));  // silence after it
  album.AddClip(1, EncodeWave(SineTone(300, 5)));    // cut at 4 seconds
  ASSERT_TRUE(album.Run().finished);

  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    PictureBytes picture;
    LoadPicture(PlatformFileSystem(), Album(album.folder()), k, picture);
    SampleBuffer samples;
    // Clip 0 is shorter than the track, so the buffer starts out as silence.
    samples.fill(kSilence);
    LoadSamples(PlatformFileSystem(), Album(album.folder()), k, samples);
    const std::vector<uint8_t> track = album.Track(k);
    const DecodedTrack decoded =
        DecodeTrack({track, 0, track.size()}, TrackOrigin::kTrackFile);
    EXPECT_EQ(decoded.content, TrackContent::kFrames);
    EXPECT_EQ(Texts(decoded), std::vector<std::string>());
    EXPECT_TRUE(decoded.picture == picture);
    EXPECT_TRUE(decoded.samples == samples);
  }

  // The filler, streamed as a source would stream it.
  std::ifstream filler(album.cd() / "2.bin", std::ios::binary);
  std::vector<char> chunk(1 << 20);
  ZeroScan scan;
  // The last read comes up short and fails, but gcount still tells how many bytes it got. With
  // 314231000 bytes and chunks of 1048576, 299 full chunks leave 706776 bytes that testing the
  // stream alone would drop. The read after that gets nothing and ends the loop.
  while (filler.read(chunk.data(), std::streamsize(chunk.size())) ||
         filler.gcount() > 0) {
    scan.Add(reinterpret_cast<const uint8_t*>(chunk.data()),
             static_cast<size_t>(filler.gcount()));
  }
  // The last picture has index 1, so the filler is track 2. The length check also catches a file
  // that did not open, which would otherwise pass as having no nonzero byte.
  EXPECT_EQ(scan.length(), uint64_t(FillerSize(1)));
  EXPECT_EQ(scan.first_nonzero(), std::nullopt);
}

TEST(TrackDecoderInputTest, AllZeroOrNoFramesSafely) {
  std::mt19937 random(11);
  std::vector<uint8_t> noise(kTrackBytes);
  for (uint8_t& b : noise) b = uint8_t(random());
  // Much shorter than a track, yet no size finding is expected: zeros are reported as such
  // whatever their length.
  const std::vector<uint8_t> zeros(3 * kSectorBytes, 0);
  // Marker bytes on both sides of the zeros show whether the decoder looks outside start and
  // length.
  std::vector<uint8_t> between(100, kLeadInMarker);
  between.insert(between.end(), zeros.begin(), zeros.end());
  between.insert(between.end(), 100, kLeadOutMarker);
  // Added to any nonzero start this wraps around, so a bounds check written as start + length
  // would let it through.
  const size_t huge = std::numeric_limits<size_t>::max();
  const struct {
    const char* name;
    TrackBytes track;
    TrackContent content;
    std::vector<std::string> findings;
  } cases[] = {
      {"zeros", {zeros, 0, zeros.size()}, TrackContent::kAllZero, {}},
      {"zeros between others",
       {between, 100, zeros.size()},
       TrackContent::kAllZero,
       {}},
      {"no bytes between others",
       {between, 100, 0},
       TrackContent::kNoFrames,
       {"size 0 0 0 787220"}},
      {"empty", {}, TrackContent::kNoFrames, {"size 0 0 0 787220"}},
      {"noise", {noise, 0, noise.size()}, TrackContent::kNoFrames, {}},
      {"all lead-in markers",
       {std::vector<uint8_t>(kTrackBytes, kLeadInMarker), 0, kTrackBytes},
       TrackContent::kNoFrames,
       {}},
      {"all picture markers",
       {std::vector<uint8_t>(kTrackBytes, kPictureMarker), 0, kTrackBytes},
       TrackContent::kNoFrames,
       {}},
      {"start and length past the bytes",
       {noise, kTrackBytes + 5, huge},
       TrackContent::kNoFrames,
       {"size 0 787220 " + std::to_string(huge) + " 787220"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedTrack decoded = DecodeTrack(c.track, TrackOrigin::kTrackFile);
    EXPECT_EQ(decoded.content, c.content);
    EXPECT_EQ(Texts(decoded), c.findings);
    EXPECT_EQ(decoded.summary.frames_found, 0);
    // Without frames no byte may pass for a sample, not even in noise of exactly a track's length.
    EXPECT_TRUE(std::all_of(decoded.samples.begin(), decoded.samples.end(),
                            [](uint8_t s) { return s == kSilence; }));
  }
}

}  // namespace
}  // namespace rovivar
