/*
 * Builds the window's progress and failure texts from the numbers it is given.
 */
#include "window/captions.h"

namespace rovivar {

std::string ProgressText(int n) { return " " + std::to_string(n); }

std::string RunFailureMessage(const AlbumOutcome& outcome) {
  // With no failed_index the message ends in "at .bmp".
  const std::string index =
      outcome.failed_index ? std::to_string(*outcome.failed_index) : "";
  return "Processing ended unexpectedly at " + index + ".bmp";
}

std::string PreparingText(size_t k, size_t n) {
  return "Preparing " + std::to_string(k) + " of " + std::to_string(n);
}

}  // namespace rovivar
