#include "app/cli_progress.h"

namespace rovivar {
namespace {

std::string Found(int pictures) {
  return "found " + std::to_string(pictures) +
         (pictures == 1 ? " picture" : " pictures");
}

}  // namespace

void CliProgress::Line(const std::string& line) {
  if (terminal_) {
    // Rewrite the one line in place; clear what a longer text left.
    std::fprintf(out_, "\r%s\033[K", line.c_str());
    line_open_ = true;
  } else {
    std::fprintf(out_, "%s\n", line.c_str());
  }
  std::fflush(out_);
}

void CliProgress::Show(const std::string& text) {
  if (text == "Done!") {
    if (scanning_) Line(Found(pictures_));
    Line("done");
    return;
  }
  const int n = std::stoi(text);
  // The scan counts up from 0; the first track starts again at 0.
  if (scanning_ && n < pictures_) scanning_ = false;
  if (scanning_) {
    pictures_ = n;
    if (terminal_) Line("scanning: " + Found(n));
    return;
  }
  if (n == 0 && !terminal_) Line(Found(pictures_));
  Line("track " + std::to_string(n + 1) + " of " + std::to_string(pictures_));
}

void CliProgress::End() {
  if (line_open_) std::fputc('\n', out_);
  line_open_ = false;
}

}  // namespace rovivar
