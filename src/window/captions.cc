/*
 * Joins caption words and plain decimal numbers, without range checks or thousands commas.
 */
#include "window/captions.h"

namespace rovivar {

std::string ProgressText(int n) { return " " + std::to_string(n); }

std::string PreparingText(size_t k, size_t n) {
  return "Preparing " + std::to_string(k) + " of " + std::to_string(n);
}

}  // namespace rovivar
