// The reader module opened with the platform's module loader, and taken
// only when it was built as the program's own version.
#include "platform/module.h"
#include "source/reader_module.h"
#include "version.h"

namespace rovivar {

std::vector<std::string> ReaderModulePaths() {
  return ModulePaths(ROVIVAR_READER_MODULE, ROVIVAR_READER_MODULE_DIR);
}

const ReaderFunctions& LoadReaderModule(const std::vector<std::string>& paths) {
  return OpenModuleTable<ReaderFunctions>(paths, kReaderModuleEntry,
                                          ROVIVAR_VERSION);
}

}  // namespace rovivar
