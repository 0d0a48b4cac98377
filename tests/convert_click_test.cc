#include "window/convert_click.h"

#include <gtest/gtest.h>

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
  void DiscardInput() override { calls.push_back("discard"); }
  void ShowMessage(const std::string& title, const std::string& text) override {
    calls.push_back("message " + title + ": " + text);
  }
  void EndProgram() override { calls.push_back("end"); }
  std::vector<std::string> calls;
};

TEST(ConvertClickTest, FinishedRunShowsDoneAndEndsTheProgram) {
  AlbumFolder album;
  album.AddPictures(1);
  RecordingView view;
  ConvertClick(view, album.folder());
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"caption 0", "caption 1", "caption 0",
                                      "captionDone!", "discard", "end"}));
}

TEST(ConvertClickTest, FailedRunShowsItsMessageAndKeepsTheLastCaption) {
  AlbumFolder album;
  album.AddPictures(1);
  std::filesystem::remove(album.cd());
  RecordingView view;
  ConvertClick(view, album.folder());
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{
                "caption 0", "caption 1", "discard",
                "message Rovivar: Processing ended unexpectedly at .bmp"}));
}

}  // namespace
}  // namespace rovivar
