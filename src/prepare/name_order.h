// The order in which files a user hands over at once are taken: the
// natural order of their names, as inside a folder, whatever order the
// system passed them in.
#ifndef ROVIVAR_PREPARE_NAME_ORDER_H_
#define ROVIVAR_PREPARE_NAME_ORDER_H_

#include <string>
#include <vector>

namespace rovivar {

// `paths` by the natural order of their names (NaturalLess), paths of
// one name in the order given.
std::vector<std::string> InNameOrder(std::vector<std::string> paths);

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_NAME_ORDER_H_
