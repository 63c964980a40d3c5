#pragma once

#include <string_view>

namespace platform {

// How the heap of a drawing process is set up.
enum class HeapSetup {
    // Grown over huge pages (preferHugePagesForHeap).
    hugePages,
    // As the allocator sets it up by default: transparent huge pages are off,
    // so the reservation would cost address space and save nothing.
    ordinary,
    // Under an address-space limit: no huge-page reservation, and one arena
    // for every thread, since each thread's own arena reserves 64 MiB of
    // address space that the limit counts.
    addressSpaceLimited,
};

// The setup for a process under an address-space limit or none, on a system
// whose transparent huge pages are set as its file shows ("always [madvise]
// never"; empty where the system has no such file).
HeapSetup chooseHeapSetup(bool addressSpaceLimited, std::string_view transparentHugePages);

// Chooses the setup for this process and makes it. Call at the start of the
// program, before any thread starts.
HeapSetup setUpHeapForDrawing();

} // namespace platform
