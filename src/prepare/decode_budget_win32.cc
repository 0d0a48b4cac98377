// On Windows: the budget of a 32-bit program.
#include "prepare/decode_budget.h"

namespace rovivar {

// The program is 32-bit: its decodes share 2 GiB of addresses (4 GiB on a
// 64-bit Windows) with the system's libraries, and a photo decoded whole
// needs its block of them in one piece, which grows scarce as a long run
// fragments them. A quarter of the 2 GiB leaves that room, and still
// decodes several camera photos at once; a larger photo decodes alone.
uint64_t DefaultDecodeBudget() { return uint64_t{512} << 20; }

}  // namespace rovivar
