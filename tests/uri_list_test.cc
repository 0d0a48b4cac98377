/*
 * Runs ReadUriList over a table of dropped lists and compares both of its results, the decoded
 * local paths and the entries passed through undecoded, order included.
 */
#include "window/uri_list.h"

#include <gtest/gtest.h>

namespace rovivar {
namespace {

TEST(UriListTest, LocalFilesDecodedOthersKeptAsGiven) {
  struct Case {
    std::string list;
    std::vector<std::string> paths;
    std::vector<std::string> others;
  };
  // Between them the cases accept CR LF, a bare line feed and no ending on the last line.
  const std::vector<Case> cases = {
      {"file:///home/me/a.jpg\r\nfile:///home/me/b%20c.jpg\r\n",
       {"/home/me/a.jpg", "/home/me/b c.jpg"},
       {}},
      // Letters beyond ASCII come as the escapes of their UTF-8 bytes; an
      // escaped % stays one.
      {"file:///Zo%C3%AB/100%25.png", {"/Zo\xC3\xAB/100%.png"}, {}},
      {"file://localhost/x.jpg\nfile:/y.jpg\n", {"/x.jpg", "/y.jpg"}, {}},
      {"# a comment\r\n\r\nfile:///p.jpg", {"/p.jpg"}, {}},
      {"https://example.org/p.jpg\r\nfile://other/p.jpg\r\nfile:///a%2\r\n"
       "file:///a%zz\r\nfile:///a%00b\r\nfile:\r\n",
       {},
       {"https://example.org/p.jpg", "file://other/p.jpg", "file:///a%2",
        "file:///a%zz", "file:///a%00b", "file:"}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    // A failure prints its list, since nothing else tells which case broke.
    const DroppedUris dropped = ReadUriList(c.list);
    EXPECT_EQ(dropped.paths, c.paths) << c.list;
    EXPECT_EQ(dropped.others, c.others) << c.list;
  }
}

}  // namespace
}  // namespace rovivar
