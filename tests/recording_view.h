// A window that records what the click or drop asks of it, in order, and
// answers its questions as the test says.
#ifndef ROVIVAR_TESTS_RECORDING_VIEW_H_
#define ROVIVAR_TESTS_RECORDING_VIEW_H_

#include <algorithm>
#include <string>
#include <vector>

#include "window/main_window.h"

namespace rovivar {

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
  bool AskYesNo(const std::string& title, const std::string& text) override {
    calls.push_back("ask " + title + ": " + text);
    if (answers.empty()) return yes;
    const bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void EndProgram() override { calls.push_back("end"); }

  std::vector<std::string> WithoutPaints() const {
    std::vector<std::string> rest = calls;
    rest.erase(std::remove(rest.begin(), rest.end(), "paint"), rest.end());
    return rest;
  }
  std::vector<std::string> calls;
  bool yes = false;  // the answer to AskYesNo
  // Answers to give first, in turn, before `yes`.
  std::vector<bool> answers;
};

}  // namespace rovivar

#endif  // ROVIVAR_TESTS_RECORDING_VIEW_H_
