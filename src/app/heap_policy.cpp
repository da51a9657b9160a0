#include "app/heap_policy.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace gm {

void ReturnLargeBuffersWhenFreed() {
#if defined(__GLIBC__)
  // Setting the threshold fixes it: a block of 128 KiB or more (a 180 x 180 picture) is a
  // mapping of its own, unmapped when freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // Two pools for the rasteriser threads to share rather than one each.
  mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace gm
