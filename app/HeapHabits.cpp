#include "app/HeapHabits.h"

// Any C library header tells which C library this is; without one __GLIBC__ is not defined yet,
// and both habits quietly did nothing.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orchard {

namespace {

// Below this a picture is a few dozen pixels square and mostly reused.
constexpr int ownPagesFrom = 128 * 1024;

} // namespace

void giveLargeBlocksTheirOwnPages() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, ownPagesFrom);
    // Pictures are made on the raster worker and freed on the drawing thread: one heap for both,
    // rather than one each, each holding free space the other cannot use.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void trimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace orchard
