// The memory prepare lets its photos' decodes hold at once, chosen for
// each platform. One implementation per platform.
#ifndef ROVIVAR_PREPARE_DECODE_BUDGET_H_
#define ROVIVAR_PREPARE_DECODE_BUDGET_H_

#include <cstdint>

namespace rovivar {

// In bytes.
uint64_t DefaultDecodeBudget();

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_DECODE_BUDGET_H_
