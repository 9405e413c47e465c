#include "app/MemoryPolicy.h"

#include <cstdlib>  // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace App {

void ApplyMemoryPolicy() {
#if defined(__GLIBC__)
    // 128 KB: a 180 x 180 RGBA texture and up. Smaller blocks stay in the heap,
    // where reuse is cheap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace App
