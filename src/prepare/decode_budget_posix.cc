// On Linux: what a desktop that runs other programs beside this one spares.
#include "prepare/decode_budget.h"

namespace rovivar {

// What a desktop spares a program that runs beside others: a run's peak
// stays near it plus the program's own 40 MiB or so.
uint64_t DefaultDecodeBudget() { return uint64_t{256} << 20; }

}  // namespace rovivar
