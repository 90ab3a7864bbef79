#include "base/heap_tuning.h"

#include <cstdlib>  // defines __GLIBC__ on glibc systems
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heap_tuning {
void KeepFreedMemory() {
#if defined(__GLIBC__)
  // Blocks up to 64 MB come from the heap rather than fresh mappings, and up
  // to 128 MB of free heap stays with the process.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}
}  // namespace heap_tuning
