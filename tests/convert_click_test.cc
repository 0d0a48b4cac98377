#include "window/convert_click.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "album_fixture.h"

namespace rovivar {
namespace {

// Records what the click asks of the window, in order.
class RecordingView : public MainWindowView {
 public:
  void SetCaption(const std::string& text) override {
    calls.push_back("caption" + text);
  }
  void Paint() override { calls.push_back("paint"); }
  void DiscardInput() override { calls.push_back("discard"); }
  void ShowMessage(const std::string& title, const std::string& text) override {
    calls.push_back("message " + title + ": " + text);
  }
  void EndProgram() override { calls.push_back("end"); }

  std::vector<std::string> WithoutPaints() const {
    std::vector<std::string> rest = calls;
    rest.erase(std::remove(rest.begin(), rest.end(), "paint"), rest.end());
    return rest;
  }
  std::vector<std::string> calls;
};

TEST(ConvertClickTest, FinishedRunShowsDoneAndEndsTheProgram) {
  AlbumFolder album;
  album.AddPictures(1);
  RecordingView view;
  ConvertClick(view, album.folder());
  EXPECT_EQ(view.WithoutPaints(),
            (std::vector<std::string>{"caption 0", "caption 1", "caption 0",
                                      "captionDone!", "discard", "end"}));
  // The first caption is painted at once, later ones as time passes, and
  // "Done!" before the end.
  ASSERT_GE(view.calls.size(), 3u);
  EXPECT_EQ(view.calls[1], "paint");
  EXPECT_EQ(std::vector<std::string>(view.calls.end() - 3, view.calls.end()),
            (std::vector<std::string>{"discard", "paint", "end"}));
}

TEST(ConvertClickTest, FailedRunShowsItsMessageAndKeepsTheLastCaption) {
  AlbumFolder album;
  album.AddPictures(1);
  std::filesystem::remove(album.cd());
  RecordingView view;
  ConvertClick(view, album.folder());
  EXPECT_EQ(view.WithoutPaints(),
            (std::vector<std::string>{
                "caption 0", "caption 1", "discard",
                "message Rovivar: Processing ended unexpectedly at .bmp"}));
}

}  // namespace
}  // namespace rovivar
