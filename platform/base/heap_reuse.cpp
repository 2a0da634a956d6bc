#include "platform/base/heap_reuse.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace captrix {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Buffers up to 32 MB (the allocator's own ceiling for the threshold it
  // raises by itself) come from the heap, so that freeing them keeps them;
  // the heap gives back its free top once it exceeds 256 MB.
  constexpr int kHeapBlockLimit = 32 * 1024 * 1024;
  constexpr int kKeptFreeLimit = 256 * 1024 * 1024;
  static_cast<void>(::mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit));
  static_cast<void>(::mallopt(M_TRIM_THRESHOLD, kKeptFreeLimit));
#endif
}

}  // namespace captrix
