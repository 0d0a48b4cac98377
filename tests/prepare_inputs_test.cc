#include "prepare/prepare_inputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "album_fixture.h"
#include "platform/file.h"
#include "sound/sound_decoder.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

TEST(PrepareInputsTest, NaturalOrder) {
  // Runs of digits compare as numbers and letters without case: a9c comes before a10b because 9 <
  // 10, and IMG1 sorts after b.png, where plain byte order would put capitals first. Equal numbers
  // still need a fixed order, so img02 goes before img2, while img007 counts as 7 and lands
  // between 2 and 10.
  std::vector<std::string> names = {"img10.jpg", "img2.jpg",  "IMG1.jpg",
                                    "b.png",     "a10b.png",  "a9c.png",
                                    "img02.jpg", "img007.jpg"};
  std::sort(names.begin(), names.end(), NaturalLess);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "a9c.png", "a10b.png", "b.png", "IMG1.jpg", "img02.jpg",
                       "img2.jpg", "img007.jpg", "img10.jpg"}));
  // std::sort needs a strict order, so a name must not be less than itself. When one name is the
  // start of another, the shorter goes first.
  EXPECT_FALSE(NaturalLess("x", "x"));
  EXPECT_TRUE(NaturalLess("x", "x1"));
}

// Probes as a decoder would the files it is told hold no sound track;
// decodes nothing.
class SoundlessVideos : public SoundDecoder {
 public:
  SoundFormat Probe(const std::string& path) const override {
    SoundFormat format;
    // The match is on the exact path string, so a test must list a file just as the gathering
    // spells it, which At() does. A path not listed counts as having sound.
    format.no_sound_track = soundless.count(path) > 0;
    format.is_sound = !format.no_sound_track;
    ++probes[path];
    return format;
  }
  // Gathering should need no more than a probe; a call to this would surface as an error in the
  // test.
  DecodedSound Decode(const std::string& path,
                      const SoundRequest&) const override {
    throw FileError(path, "not decoded here");
  }
  std::set<std::string> soundless;
  // Mutable because Probe is const in the interface yet has to count its calls.
  mutable std::map<std::string, int> probes;
};

class GatherTest : public ::testing::Test {
 protected:
  GatheredInputs Gather(const std::vector<std::string>& inputs,
                        bool keep_duplicates = false) {
    return GatherInputs(PlatformFileSystem(), sounds_, inputs, keep_duplicates);
  }
  // Makes the parent folders too, so a name may hold subfolders. The single byte is no valid
  // picture or sound, which is enough because kinds are told by file ending.
  std::string Touch(const std::string& name) {
    const fs::path path = folder_.path() / name;
    fs::create_directories(path.parent_path());
    WriteBytes(path, {1});
    return path.string();
  }
  std::string At(const std::string& name) const {
    return (folder_.path() / name).string();
  }
  // GoogleTest builds a new fixture for each test, so neither files nor probe counts carry over
  // from one test to the next.
  TempFolder folder_;
  SoundlessVideos sounds_;
};

// The order given is kept between inputs, and only a folder's contents are sorted, with 2 before
// 10. beach.WAV is never named, yet it is found beside beach.png by its stem. The hidden picture
// is neither taken nor reported.
TEST_F(GatherTest, FoldersInNaturalOrderThenTheOrderGivenWithSoundsBeside) {
  Touch("trip/10.jpg");
  Touch("trip/2.JPG");
  Touch("trip/2.mp3");
  Touch("trip/notes.txt");
  Touch("trip/.hidden.jpg");
  Touch("trip/10.flac");
  Touch("beach.png");
  Touch("beach.WAV");
  Touch("lone.png");
  const GatheredInputs gathered =
      Gather({At("lone.png"), At("trip"), At("beach.png")});
  const std::vector<PrepareInput>& inputs = gathered.pictures;
  ASSERT_EQ(inputs.size(), 4u);
  EXPECT_EQ(inputs[0].picture, At("lone.png"));
  EXPECT_FALSE(inputs[0].sound);
  EXPECT_EQ(fs::path(inputs[1].picture).filename(), "2.JPG");
  EXPECT_EQ(fs::path(inputs[1].sound.value()).filename(), "2.mp3");
  EXPECT_EQ(fs::path(inputs[2].picture).filename(), "10.jpg");
  EXPECT_EQ(fs::path(inputs[2].sound.value()).filename(), "10.flac");
  EXPECT_EQ(inputs[3].picture, At("beach.png"));
  EXPECT_EQ(fs::path(inputs[3].sound.value()).filename(), "beach.WAV");
  // Only the folder given is told of: lone.png's neighbours are no input.
  ASSERT_EQ(gathered.skipped.size(), 1u);
  EXPECT_EQ(gathered.skipped[0].path, At("trip/notes.txt"));
  EXPECT_EQ(gathered.skipped[0].reason, SkipReason::kNotPictureOrSound);
}

TEST_F(GatherTest, ACardsFoldersInTheOrderOfTheirPathsWithLinksInsideOnly) {
  Touch("card/101CANON/IMG_0001.JPG");
  Touch("card/100CANON/IMG_0002.JPG");
  Touch("card/100CANON/IMG_0002.M4A");
  Touch("card/100CANON/IMG_0010.jpg");
  Touch("card/100CANON/MVI_0003.MP4");
  Touch("card/100CANON/.hidden.jpg");
  Touch("card/.thumbs/IMG_0001.jpg");
  Touch("card/notes.txt");
  Touch("elsewhere/far.jpg");
  // A relative link target is resolved from the folder holding the link, so this leads out of card
  // to its sibling.
  fs::create_directory_symlink("../elsewhere", At("card/away"));
  fs::create_symlink("../elsewhere/far.jpg", At("card/far.jpg"));
  // Its target lies inside the card, so the link is taken as a picture under its own name,
  // although the same file is also taken as 100CANON/IMG_0010.jpg.
  fs::create_symlink("100CANON/IMG_0010.jpg", At("card/zz.jpg"));
  // Leads back to card itself. Following it would go round without end, so it is expected as
  // kReadAlready.
  fs::create_directory_symlink("..", At("card/101CANON/loop"));
  fs::create_symlink("missing.jpg", At("card/gone.jpg"));
  // Points at itself and so never resolves; it is reported like gone.jpg, whose target doesn't
  // exist.
  fs::create_symlink("self.jpg", At("card/self.jpg"));
  // The card given as a link: what lies inside is judged by its target.
  fs::create_directory_symlink("card", At("mounted"));

  // Results are compared relative to the path as given. For the link, paths must therefore start
  // with mounted; one spelled through card would come out as "../card/..." and fail.
  for (const std::string& given : {At("card"), At("mounted")}) {
    const GatheredInputs gathered = Gather({given});
    std::vector<std::string> pictures, sounds;
    for (const PrepareInput& input : gathered.pictures) {
      pictures.push_back(
          fs::path(input.picture).lexically_relative(given).string());
      sounds.push_back(
          input.sound
              ? fs::path(*input.sound).lexically_relative(given).string()
              : "");
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{
                            "100CANON/IMG_0002.JPG", "100CANON/IMG_0010.jpg",
                            "101CANON/IMG_0001.JPG", "zz.jpg"}));
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"100CANON/IMG_0002.M4A", "", "", ""}));
    std::vector<std::pair<std::string, SkipReason>> skipped;
    for (const SkippedFile& file : gathered.skipped) {
      skipped.push_back({fs::path(file.path).lexically_relative(given).string(),
                         file.reason});
    }
    // The MP4 counts as a sound by its ending and has no picture of its stem. Hidden files and
    // folders appear in neither list.
    EXPECT_EQ(skipped,
              (std::vector<std::pair<std::string, SkipReason>>{
                  {"100CANON/MVI_0003.MP4", SkipReason::kSoundWithoutPicture},
                  {"101CANON/loop", SkipReason::kReadAlready},
                  {"away", SkipReason::kLinkOutside},
                  {"far.jpg", SkipReason::kLinkOutside},
                  {"gone.jpg", SkipReason::kLinkToNothing},
                  {"notes.txt", SkipReason::kNotPictureOrSound},
                  {"self.jpg", SkipReason::kLinkToNothing},
              }))
        << given;
  }
}

TEST_F(GatherTest, EverySoundEndingInAnyCaseGoesWithItsPicture) {
  const char* endings[] = {".mp3",  ".FLAC", ".ogg", ".Oga", ".opus", ".WAV",
                           ".aiff", ".AIF",  ".m4a", ".AAC", ".amr",  ".3GP",
                           ".wma",  ".MP4",  ".mov", ".MKV", ".avi",  ".WebM"};
  for (const char* ending : endings) {
    // Each ending gets its own folder, since two sounds beside one picture are an error.
    const std::string folder = std::string("f") + ending;
    Touch(folder + "/p.jpg");
    Touch(folder + "/p" + ending);
    const GatheredInputs gathered = Gather({At(folder)});
    ASSERT_EQ(gathered.pictures.size(), 1u) << ending;
    EXPECT_EQ(gathered.pictures[0].sound, At(folder + "/p" + ending));
    EXPECT_TRUE(gathered.skipped.empty()) << ending;
  }
  Touch("other/p.jpg");
  // This ending is not among the sound endings, so the file is skipped instead of paired.
  Touch("other/p.m4v");
  const GatheredInputs gathered = Gather({At("other")});
  EXPECT_FALSE(gathered.pictures.at(0).sound);
  ASSERT_EQ(gathered.skipped.size(), 1u);
  EXPECT_EQ(gathered.skipped[0].reason, SkipReason::kNotPictureOrSound);
}

// The sound comes first and is also found beside its picture. It must neither fail as a sound
// without a picture nor make a second entry.
TEST_F(GatherTest, ASoundNamedWithItsPictureIsTakenOnce) {
  Touch("a.jpg");
  Touch("a.ogg");
  const std::vector<PrepareInput> inputs =
      Gather({At("a.ogg"), At("a.jpg")}).pictures;  // as a shell's a.* gives
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(fs::path(inputs[0].sound.value()).filename(), "a.ogg");
}

// What a phone's folder holds: Live Photos (a picture with a clip, whose
// sound may be off) and one shot in two formats.
TEST_F(GatherTest, ASoundlessVideoIsNoSoundAndOneShotIsOnePicture) {
  for (const char* name :
       {"IMG_1.HEIC", "IMG_1.JPG", "IMG_1.MOV", "IMG_2.JPG", "IMG_2.MOV",
        "IMG_3.png", "IMG_3.jpg", "IMG_4.gif", "IMG_4.webp", "IMG_5.tif"}) {
    Touch(std::string("phone/") + name);
  }
  // IMG_2.MOV is left out, so it still serves as the sound of IMG_2.JPG.
  sounds_.soundless = {At("phone/IMG_1.MOV")};
  using Pair = std::pair<std::string, std::string>;  // picture, sound
  const struct {
    // When true, pictures sharing a stem each become an entry, and only the soundless clip is
    // skipped.
    bool keep_duplicates;
    std::vector<Pair> pictures;
    std::vector<Pair> skipped;  // path, the picture taken instead
  } cases[] = {
      // The camera's format before an export, JPEG before PNG, WebP
      // before GIF, in the place of the first met.
      {false,
       {{"IMG_1.HEIC", ""},
        {"IMG_2.JPG", "IMG_2.MOV"},
        {"IMG_3.jpg", ""},
        {"IMG_4.webp", ""},
        {"IMG_5.tif", ""}},
       {{"IMG_1.JPG", "IMG_1.HEIC"},
        {"IMG_3.png", "IMG_3.jpg"},
        {"IMG_4.gif", "IMG_4.webp"},
        {"IMG_1.MOV", ""}}},
      {true,
       {{"IMG_1.HEIC", ""},
        {"IMG_1.JPG", ""},
        {"IMG_2.JPG", "IMG_2.MOV"},
        {"IMG_3.jpg", ""},
        {"IMG_3.png", ""},
        {"IMG_4.gif", ""},
        {"IMG_4.webp", ""},
        {"IMG_5.tif", ""}},
       {{"IMG_1.MOV", ""}}},
  };
  for (const auto& c : cases) {
    // Counts would otherwise add up over the cases, and the check for one probe per video would
    // fail in the second.
    sounds_.probes.clear();
    const GatheredInputs gathered = Gather({At("phone")}, c.keep_duplicates);
    std::vector<Pair> pictures, skipped;
    for (const PrepareInput& input : gathered.pictures) {
      pictures.push_back(
          {fs::path(input.picture).filename().string(),
           input.sound ? fs::path(*input.sound).filename().string() : ""});
    }
    for (const SkippedFile& file : gathered.skipped) {
      skipped.push_back({fs::path(file.path).filename().string(),
                         fs::path(file.instead).filename().string()});
      // A replacement is named only for duplicates; for the soundless clip it is empty, which also
      // gives the empty second half of the pair.
      EXPECT_EQ(file.reason, file.instead.empty() ? SkipReason::kNoSoundTrack
                                                  : SkipReason::kDuplicate);
    }
    EXPECT_EQ(pictures, c.pictures) << c.keep_duplicates;
    EXPECT_EQ(skipped, c.skipped) << c.keep_duplicates;
    // Each video is probed once, whatever pictures share it.
    EXPECT_EQ(sounds_.probes,
              (std::map<std::string, int>{{At("phone/IMG_1.MOV"), 1},
                                          {At("phone/IMG_2.MOV"), 1}}));
  }

  // Named as a shell's IMG_1.* names them, the same: one picture, no clip.
  const GatheredInputs named = Gather(
      {At("phone/IMG_1.HEIC"), At("phone/IMG_1.JPG"), At("phone/IMG_1.MOV")});
  ASSERT_EQ(named.pictures.size(), 1u);
  EXPECT_EQ(named.pictures[0].picture, At("phone/IMG_1.HEIC"));
  EXPECT_FALSE(named.pictures[0].sound);
  ASSERT_EQ(named.skipped.size(), 2u);
  // The clip follows the duplicate picture in the list, as it does for the folder.
  EXPECT_EQ(named.skipped[1].path, At("phone/IMG_1.MOV"));
  // A file named twice is taken twice, as asked.
  EXPECT_EQ(
      Gather({At("phone/IMG_5.tif"), At("phone/IMG_5.tif")}).pictures.size(),
      2u);
}

TEST_F(GatherTest, InputsThatCannotMakeAnAlbum) {
  Touch("two/x.jpg");
  Touch("two/x.wav");
  // With x.wav there are now two candidates for x.jpg, and the gathering refuses to choose.
  Touch("two/x.mp3");
  Touch("empty/readme.txt");
  Touch("orphan.opus");
  const struct {
    std::string input;
    // A fragment looked for within the message, not the whole of it.
    const char* reason;
  } cases[] = {
      {At("missing.jpg"), "No such file or directory"},
      {At("two"), "has two sounds beside it"},
      {At("empty"), "holds no pictures"},
      {At("orphan.opus"), "is a sound without a picture"},
  };
  for (const auto& c : cases) {
    try {
      Gather({c.input});
      // Reached only if nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << c.input << " was taken";
    } catch (const FileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
          << error.what();
      // A search rather than an equality, so the error may name the given path or a file inside
      // the given folder.
      EXPECT_NE(error.path().find(fs::path(c.input).filename().string()),
                std::string::npos)
          << error.path();
    }
  }
}

}  // namespace
}  // namespace rovivar
