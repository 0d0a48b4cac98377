#include "window/captions.h"

namespace rovivar {

std::string ProgressText(int n) { return " " + std::to_string(n); }

}  // namespace rovivar
