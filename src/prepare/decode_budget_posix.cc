// On Linux: what a desktop that runs other programs beside this one spares.
#include "prepare/decode_budget.h"

namespace rovivar {

// What a desktop spares a program that runs beside others. A run's peak
// is this and what the program, its libraries and its threads hold
// besides: 50 MiB or so, some more while several large photos decode.
uint64_t DefaultDecodeBudget() { return uint64_t{256} << 20; }

}  // namespace rovivar
