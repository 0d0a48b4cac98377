// Numbers as the programs' messages write them.
#ifndef ROVIVAR_UTIL_NUMBER_TEXT_H_
#define ROVIVAR_UTIL_NUMBER_TEXT_H_

#include <cstdint>
#include <string>

namespace rovivar {

// A whole number with its thousands set apart by commas: "787,220".
std::string Count(int64_t n);

// Seconds as people write them: "6", "1.5", "0.0226984", "1e+300".
std::string Seconds(double seconds);

}  // namespace rovivar

#endif  // ROVIVAR_UTIL_NUMBER_TEXT_H_
