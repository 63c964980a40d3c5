#pragma once

#include <string_view>

namespace platform {

// How the heap of a drawing process is set up.
enum class HeapSetup {
    // Grown over huge pages (preferHugePagesForHeap). Measured with perf
    // stat (15 runs, on the 2-core machine the benchmarks use): a 2x render
    // of the 3D example took 51 to 52 ms of CPU with it and 66 to 79 ms
    // without. tests/platform/io checks that blocks come from the advised
    // part and that a limit turns it off.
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
