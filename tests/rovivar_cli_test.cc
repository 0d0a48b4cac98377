// rovivar-cli run as a process, as a script would run it.
#include <gtest/gtest.h>

#include <filesystem>

#include "album/album.h"
#include "album_fixture.h"
#include "process.h"

namespace rovivar {
namespace {

namespace fs = std::filesystem;

ProcessResult Cli(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {ROVIVAR_CLI};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv);
}

TEST(RovivarCliTest, OptionsAndUsageErrors) {
  const struct {
    std::vector<std::string> args;
    int exit_code;
    const char* says;
  } cases[] = {
      {{"--help"}, 0, "Usage: rovivar-cli [FOLDER]"},
      {{"--version"}, 0, "rovivar-cli 1."},
      {{"--fast"}, 2, "unknown option --fast"},
      {{"a", "b"}, 2, "only one folder"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = Cli(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args[0];
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos)
        << r.out << r.err;
  }
}

TEST(RovivarCliTest, MakesTheAlbumAndSaysWhatItWrote) {
  AlbumFolder album;
  album.AddPictures(2);
  const ProcessResult r = Cli({album.folder()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "found 2 pictures\ntrack 1 of 2\ntrack 2 of 2\ndone\n");
  EXPECT_NE(r.out.find("wrote 2 picture tracks"), std::string::npos);
  EXPECT_NE(r.out.find(CueSheetPath(album.folder())), std::string::npos);
  EXPECT_EQ(fs::file_size(album.cd() / "1.bin"), 787'220u);
}

TEST(RovivarCliTest, FailureGivesTheMessageAndItsCause) {
  AlbumFolder album;
  album.AddPictures(1);
  fs::remove(album.cd());
  const ProcessResult r = Cli({album.folder()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("Processing ended unexpectedly at .bmp\n" +
                       CueSheetPath(album.folder()) +
                       ": No such file or directory\n"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(album.cd()));  // never created
}

TEST(RovivarCliTest, CdWritingToolReadsTheCueSheet) {
  AlbumFolder album;
  album.AddPictures(3);
  ASSERT_EQ(Cli({album.folder()}).exit_code, 0);
  ProcessResult toc;
  try {
    toc = RunProcess({"cdrdao", "show-toc", "VEDA.cue"}, album.cd().u8string());
  } catch (const std::exception& e) {
    FAIL() << e.what() << ": cdrdao is not installed (the test command "
           << "installs it)";
  }
  ASSERT_EQ(toc.exit_code, 0) << toc.err;
  const std::string text = toc.out + toc.err;
  EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
  for (const char* track : {"TRACK  1  Mode AUDIO", "TRACK  2  Mode AUDIO",
                            "TRACK  3  Mode AUDIO", "TRACK  4  Mode AUDIO"}) {
    EXPECT_NE(text.find(track), std::string::npos) << track << "\n" << text;
  }
  EXPECT_EQ(text.find("TRACK  5"), std::string::npos);
  EXPECT_NE(text.find("START  00:00:00"), std::string::npos) << text;
}

}  // namespace
}  // namespace rovivar
