/*
 * Compares the names and not the whole paths, so b/2.jpg comes before a/10.jpg; the sort must be
 * stable to keep equal names as given.
 */
#include "prepare/name_order.h"

#include <algorithm>

#include "platform/path.h"
#include "prepare/prepare_inputs.h"

namespace rovivar {

std::vector<std::string> InNameOrder(std::vector<std::string> paths) {
  std::stable_sort(paths.begin(), paths.end(),
                   [](const std::string& a, const std::string& b) {
                     return NaturalLess(FileName(a), FileName(b));
                   });
  return paths;
}

}  // namespace rovivar
