#pragma once

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ferun {

// A run of ferun-cli allocates a few large blocks per step (points, values, the sort's tables, the
// JSON text). glibc maps each such block apart and returns it when freed, so the next step faults
// its pages in afresh; kept in the heap, the blocks of one step are reused by the next (a capacity
// beam's analyze makes a third fewer page faults). Other C libraries keep their own ways.
inline void keepLargeBlocksInHeap()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
}

} // namespace ferun
