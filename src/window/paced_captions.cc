/*
 * Forwards each caption, but rations the forced repaints.
 */
#include "window/paced_captions.h"

namespace rovivar {

void PacedCaptions::Show(const std::string& text) {
  view_.SetCaption(text);
  if (Clock::now() - painted_ >= kPaintInterval) {
    view_.Paint();
    // Read after painting, so a slow paint doesn't use up the interval.
    painted_ = Clock::now();
  }
}

}  // namespace rovivar
