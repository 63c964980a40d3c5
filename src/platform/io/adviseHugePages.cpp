#include "platform/io/adviseHugePages.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

void adviseHugePages(const void* start, std::size_t bytes)
{
    if (start == nullptr || bytes < kHugePageWorthwhileBytes)
        return;
    // Whole pages inside the range only: the advice must not reach memory
    // next to it.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) / page * page;
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace platform
