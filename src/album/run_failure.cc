/*
 * Builds the failure text from the outcome's index alone; outcome.error does not enter it.
 */
#include "album/run_failure.h"

namespace rovivar {

std::string RunFailureMessage(const AlbumOutcome& outcome) {
  const std::string index =
      outcome.failed_index ? std::to_string(*outcome.failed_index) : "";
  return "Processing ended unexpectedly at " + index + ".bmp";
}

}  // namespace rovivar
