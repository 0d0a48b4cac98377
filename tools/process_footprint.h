// What this process holds and has read, for the tests and fuzz targets
// that check a call closes its files and reads no more than it must.
#ifndef ROVIVAR_TOOLS_PROCESS_FOOTPRINT_H_
#define ROVIVAR_TOOLS_PROCESS_FOOTPRINT_H_

namespace rovivar {

// The file descriptors open in this process now.
int OpenDescriptors();

// Bytes this process has read so far, through any call; -1 when the
// system does not tell.
long long BytesRead();

}  // namespace rovivar

#endif  // ROVIVAR_TOOLS_PROCESS_FOOTPRINT_H_
