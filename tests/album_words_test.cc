// The album window's words: what each end of a command offers next, and
// the facts its lines carry, the same for both views.
#include "album_window/album_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "platform/path.h"

namespace rovivar {
namespace {

// Text for the burning line, unlike the other words checked here, so that a match can only come
// from the argument passed in.
constexpr char kBurn[] = "burn it so";

// True if one line holds the whole part; a part that runs over two lines is not found.
bool Says(const OutcomeWords& words, const std::string& part) {
  return std::any_of(words.lines.begin(), words.lines.end(),
                     [&](const std::string& line) {
                       return line.find(part) != std::string::npos;
                     });
}

// Sets only the command and its end. Findings, tracks and skipped files keep their defaults until
// a test fills them in.
CommandOutcome Outcome(AlbumCommand command, CommandEnd end) {
  CommandOutcome outcome;
  outcome.command = command;
  outcome.end = end;
  return outcome;
}

TEST(AlbumWords, EachEndOffersWhatCanBeDoneNext) {
  CommandOutcome past = Outcome(AlbumCommand::kMake, CommandEnd::kRefused);
  // Two pictures past the last, which is where the 2 in the offer's label comes from.
  past.findings.push_back(Finding::PicturesPastLast("Files", {98, 99}));
  CommandOutcome made = Outcome(AlbumCommand::kMake, CommandEnd::kDone);
  made.picture_tracks = 4;
  made.cue_sheet = "CD/VEDA.cue";
  // 104,000,000 + 104,000,000 + 104,200,000 is 312,200,000 bytes, told as 312 MB: a megabyte here
  // is a million bytes, and the rest is rounded away.
  const std::vector<StaleTrack> stale = {{"CD/5.bin", 104'000'000},
                                         {"CD/6.bin", 104'000'000},
                                         {"CD/7.bin", 104'200'000}};
  // The end alone does not settle the offer: kHeld offers another read after a reload but nothing
  // after a move, and a finished make offers removal only when old tracks are left.
  const struct {
    const char* what;
    CommandOutcome outcome;
    std::vector<StaleTrack> stale;
    AlbumOffer offer;
    // Empty when there is nothing to offer.
    std::string label;
    std::string says;
  } cases[] = {
      {"refused for pictures past the last",
       past,
       {},
       AlbumOffer::kLeaveOut,
       "Make without the last 2",
       "Nothing was made:"},
      {"made, with old tracks left", made, stale,
       AlbumOffer::kRemoveStaleTracks, "Remove 3 old tracks (312 MB)",
       "CD holds 3 track files the new cue sheet does not name, 312 MB"},
      {"made, nothing left", made, {}, AlbumOffer::kNone, "", kBurn},
      {"read while another program changes it",
       Outcome(AlbumCommand::kReload, CommandEnd::kHeld),
       {},
       AlbumOffer::kReadAgain,
       "Read the album again",
       "may be out of date"},
      {"a move while another program changes it",
       Outcome(AlbumCommand::kMove, CommandEnd::kHeld),
       {},
       AlbumOffer::kNone,
       "",
       "nothing was changed"},
      {"a cancelled add",
       Outcome(AlbumCommand::kAdd, CommandEnd::kCancelled),
       {},
       AlbumOffer::kNone,
       "",
       "Files is as it was"},
  };
  for (const auto& c : cases) {
    const OutcomeWords words = TellOutcome(c.outcome, "Album", kBurn, c.stale);
    EXPECT_EQ(words.offer, c.offer) << c.what;
    EXPECT_EQ(words.offer_label, c.label) << c.what;
    EXPECT_TRUE(Says(words, c.says)) << c.what;
  }
  // How to burn is told after a make only, and once.
  const OutcomeWords words = TellOutcome(made, "Album", kBurn, {});
  // count compares whole lines, so the burning text must also stand on a line of its own.
  EXPECT_EQ(std::count(words.lines.begin(), words.lines.end(), kBurn), 1);
  EXPECT_FALSE(Says(TellOutcome(past, "Album", kBurn, {}), kBurn));
}

// An add can end as done and still leave files out. Both kinds are told as not added: an unusable
// file with its own reason, and a duplicate with the file it is named like, shown without its
// folder.
TEST(AlbumWords, NamesWhatCannotBeUsedWithWhy) {
  CommandOutcome added = Outcome(AlbumCommand::kAdd, CommandEnd::kDone);
  added.unusable.emplace_back("photos/bad.jpg", "the picture is damaged");
  added.skipped.push_back(
      {"photos/IMG_1.JPG", SkipReason::kDuplicate, "photos/IMG_1.HEIC"});
  const OutcomeWords words = TellOutcome(added, "Album", kBurn, {});
  EXPECT_TRUE(Says(words, "Not added: photos/bad.jpg: the picture is damaged"));
  EXPECT_TRUE(
      Says(words, "Not added: photos/IMG_1.JPG: named like IMG_1.HEIC"));
}

TEST(AlbumWords, FitsReadBackByTheirNames) {
  // Each name must lead back to its own index, so two choices sharing a name would fail here.
  for (size_t i = 0; i < std::size(kFitChoices); ++i)
    EXPECT_EQ(FitIndex(kFitChoices[i].name), i);
  // An empty or unknown name still gives an index that can be used, the one for cropping.
  EXPECT_EQ(kFitChoices[FitIndex("")].fit, Fit::kCrop);
  EXPECT_EQ(kFitChoices[FitIndex("smart")].fit, Fit::kCrop);
}

TEST(AlbumWords, TheTitleNamesTheAlbumsFolder) {
  // Without a folder the title is the program's name alone, with no dash after it.
  EXPECT_EQ(WindowTitle(""), "Rovivar Album");
  // JoinPath puts in the platform's own separator, and only the last part of the path is shown.
  EXPECT_EQ(WindowTitle(JoinPath("Pictures", "Grandma")),
            "Rovivar Album — Grandma");
}

}  // namespace
}  // namespace rovivar
