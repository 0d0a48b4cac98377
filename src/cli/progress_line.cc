#include "cli/progress_line.h"

#include "cli/console.h"
#include "cli/console_stream.h"

namespace rovivar {

void ProgressLine::Show(const std::string& text) {
  if (one_line_) {
    Transient(text);
    return;
  }
  WriteText(out_, kMessagePrefix + text + "\n");
  std::fflush(out_);
}

void ProgressLine::Transient(const std::string& text) {
  if (!one_line_) return;
  // Rewrite the one line in place; clear what a longer text left.
  WriteText(out_, "\r" + (kMessagePrefix + text) + "\033[K");
  std::fflush(out_);
  line_open_ = true;
}

void ProgressLine::End() {
  if (line_open_) std::fputc('\n', out_);
  line_open_ = false;
}

}  // namespace rovivar
