// A reader module that speaks another ABI (ROVIVAR_FAKE_ABI), for the
// loader's tests: its calls are never made.
#include "source/reader_module.h"

const RovivarReaderCalls* RovivarReaderModule(void) {
  static const RovivarReaderCalls kCalls = [] {
    RovivarReaderCalls calls{};
    calls.abi = ROVIVAR_FAKE_ABI;
    return calls;
  }();
  return &kCalls;
}
