#include "platform/io/adviseHugePages.h"

#include <cstdint>
#include <cstdlib>

#include <malloc.h>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

// Whole pages inside the range only: advice must not reach memory next to it.
void adviseWholePages(const void* start, std::size_t bytes, int advice)
{
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) / page * page;
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}

// The heap below the first huge-page boundary, allocated so that nothing else is.
void* volatile skippedHeapHead = nullptr;

} // namespace

void adviseHugePages(const void* start, std::size_t bytes)
{
    if (start != nullptr && bytes >= kHugePageWorthwhileBytes)
        adviseWholePages(start, bytes, MADV_HUGEPAGE);
}

void releasePages(const void* start, std::size_t bytes)
{
    if (start != nullptr)
        adviseWholePages(start, bytes, MADV_DONTNEED);
}

void preferHugePagesForHeap()
{
    constexpr std::size_t hugePage = std::size_t { 2 } << 20;
    constexpr std::size_t step = 8 * hugePage;
    // Large blocks from the heap as well, which grows a step at a time and
    // keeps what it has grown while the process runs.
    mallopt(M_MMAP_THRESHOLD, 2 * static_cast<int>(step));
    mallopt(M_TOP_PAD, static_cast<int>(step));
    mallopt(M_TRIM_THRESHOLD, 4 * static_cast<int>(step));
    // Grow the heap by a step now, and leave the start of the heap up to the
    // first huge-page boundary unused: the system backs only whole, aligned
    // huge pages, and none where a page of it was touched before the advice.
    // So the grown part is touched only at its far end here (where the
    // allocator marks what follows the block), and huge pages are asked for
    // over the rest.
    void* block = std::malloc(step);
    const auto heapEnd = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    if (block == nullptr || address >= heapEnd)
        return; // not from the heap
    const auto start = (address + hugePage - 1) / hugePage * hugePage;
    const auto end = heapEnd / hugePage * hugePage;
    if (end <= start)
        return;
    // Untouched, the skipped part costs address space only; it stays
    // allocated for the life of the process. Held through a volatile: the
    // compiler may drop an allocation nobody reads, and did.
    if (start - address > 64)
        skippedHeapHead = std::malloc(start - address - 32);
    adviseWholePages(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

} // namespace platform
