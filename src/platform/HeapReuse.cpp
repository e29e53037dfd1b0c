#include "platform/HeapReuse.h"

// Any header of the C library says whether it is glibc's.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hope {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // What a game frees stays with the allocator up to this much, and the heap grows in
    // steps of this much rather than a page at a time.
    constexpr int kKept = 256 << 20;
    constexpr int kGrowth = 16 << 20;
    // Blocks below this come from the heap, not from a mapping of their own: a game's
    // larger lists are made and dropped many times over.
    constexpr int kOwnMapping = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, kKept);
    mallopt(M_TOP_PAD, kGrowth);
    mallopt(M_MMAP_THRESHOLD, kOwnMapping);
#endif
}

}  // namespace hope
