#include "platform/io/adviseHugePages.h"

#include <cstdint>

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

} // namespace platform
