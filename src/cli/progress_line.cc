#include "cli/progress_line.h"

#include "cli/console.h"

namespace rovivar {

void ProgressLine::Show(const std::string& text) {
  if (one_line_) {
    Transient(text);
    return;
  }
  std::fprintf(out_, "%s%s\n", kMessagePrefix, text.c_str());
  std::fflush(out_);
}

void ProgressLine::Transient(const std::string& text) {
  if (!one_line_) return;
  // Rewrite the one line in place; clear what a longer text left.
  std::fprintf(out_, "\r%s%s\033[K", kMessagePrefix, text.c_str());
  std::fflush(out_);
  line_open_ = true;
}

void ProgressLine::End() {
  if (line_open_) std::fputc('\n', out_);
  line_open_ = false;
}

}  // namespace rovivar
