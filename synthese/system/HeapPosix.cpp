// Large pages for the heap on Linux with the GNU C library: its main heap
// grows by moving the program break, so a region grown at once, far ahead of
// need, can be marked for large pages; the pages are only backed when touched.
#include "synthese/system/Heap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace synthese::heap {

#if defined(__linux__) && defined(__GLIBC__)

namespace {

constexpr std::uintptr_t LargePage = 2 << 20;
// Address space, not memory: room for a run of a hundred thousand computers.
constexpr int HeapAhead = 256 << 20;
// The report's write blocks and the consolidation's large arrays come from the
// heap too, not each from a mapping of its own on small pages.
constexpr int OwnMappingFrom = 32 << 20;

}  // namespace

void UseLargePages()
{
    if (mallopt(M_MMAP_THRESHOLD, OwnMappingFrom) == 0 || mallopt(M_TOP_PAD, HeapAhead) == 0)
        return;
    // More than the heap holds free, so that it must grow: by HeapAhead beyond.
    const std::size_t probeSize = mallinfo2().fordblks + (std::size_t{1} << 20);
    if (probeSize >= static_cast<std::size_t>(OwnMappingFrom))
        return;
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* probe = std::malloc(probeSize);
    if (probe != nullptr)
        *static_cast<volatile char*>(probe) = 0;  // used, so that the compiler keeps the allocation
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::free(probe);
    // What the break moved over is the allocator's alone; it does not move when
    // the heap cannot grow there and the allocator maps memory elsewhere.
    const std::uintptr_t start = (before + LargePage - 1) & ~(LargePage - 1);
    if (start < after)
        madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
}

#else

void UseLargePages() {}

#endif

}  // namespace synthese::heap
