#include "platform/io/adviseHugePages.h"

#include <cstdint>
#include <cstdio>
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

// What the advice saves, measured on `inkpeek info` of a 500,000-sample
// profile (21 MB; CPU time, medians of 21 alternating runs on a loaded 2-core
// virtual machine, where a page fault costs about 11 us): 145 ms with every
// use, without it on the file's buffer 224 ms, on the parse index 218 ms, on
// the decoded lists 174 ms; 1,563 page faults against 6,162, 8,186 and
// 4,113. Guarded by the tests that read a large file, index a large text
// and decode a long list, each checking that huge pages back the memory.
void adviseHugePages(const void* start, std::size_t bytes)
{
    if (start != nullptr && bytes >= kHugePageWorthwhileBytes)
        adviseWholePages(start, bytes, MADV_HUGEPAGE);
}

std::size_t hugePageBytes()
{
    static const std::size_t bytes = [] {
        std::size_t size = 0;
        if (std::FILE* file = std::fopen("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size", "re")) {
            if (std::fscanf(file, "%zu", &size) != 1)
                size = 0;
            std::fclose(file);
        }
        return size >= 4096 && (size & (size - 1)) == 0 ? size : std::size_t { 2 } << 20;
    }();
    return bytes;
}

// Giving back part of a huge page only splits it: the system frees the
// pieces later, and until then the whole page stays charged to the process
// (what a memory limit counts) though it no longer shows as resident. Whole
// huge pages are freed at once, and so are ordinary pages in their place.
// Giving back the text of the 500,000-sample profile as it is decoded
// lowers the peak memory charged to `inkpeek info` from 59.7 to 50.5 MiB
// (2.87 to 2.43 times the file) at no measurable cost in time. Guarded by
// the test that releases part of a range of huge pages and the test that
// decodes a long text given back as it goes.
const char* releaseHugePages(const char* start, std::size_t bytes)
{
    const auto hugePage = static_cast<std::uintptr_t>(hugePageBytes());
    const auto begin = (reinterpret_cast<std::uintptr_t>(start) + hugePage - 1) / hugePage * hugePage;
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) / hugePage * hugePage;
    if (start == nullptr || end <= begin)
        return start;
    if (::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) != 0)
        return start;
    return start + (end - reinterpret_cast<std::uintptr_t>(start));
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
