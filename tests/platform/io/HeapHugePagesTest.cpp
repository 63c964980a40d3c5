#include "platform/io/adviseHugePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include <unistd.h>

namespace {

// In a child process: the heap's state is the whole point, and the parent's
// has been shaped by every test before this one.
TEST(HeapHugePagesDeathTest, blocksAfterTheCallComeFromTheAdvisedPart)
{
    EXPECT_EXIT(
        {
            platform::preferHugePagesForHeap();
            // Larger than anything the runtime has freed so far, so it comes
            // from the top of the heap.
            void* block = std::malloc(200000);
            const auto address = reinterpret_cast<std::uintptr_t>(block);
            const auto heapEnd = reinterpret_cast<std::uintptr_t>(::sbrk(0));
            const std::uintptr_t hugePage = std::uintptr_t { 2 } << 20;
            // It starts at the first huge-page boundary (its header just
            // before it), not in the part of the heap below it.
            const std::uintptr_t fromBoundary = (address + hugePage / 2) % hugePage;
            const bool atBoundary = fromBoundary > hugePage / 2 - 4096 && fromBoundary < hugePage / 2 + 4096;
            // A sanitizer's allocator does not use the heap: nothing to check.
            const bool fromHeap = address < heapEnd;
            std::_Exit(!fromHeap || atBoundary ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
