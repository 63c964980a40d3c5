#pragma once

#include <cstddef>

namespace platform {

// Asks the system to back the untouched memory at [start, start + bytes)
// with huge pages where it can. Fresh memory otherwise costs one page fault
// per 4 KiB on first touch, which for tens of megabytes costs more than
// parsing them. Only advice: nothing changes where the system declines.
void adviseHugePages(const void* start, std::size_t bytes);

// The size of the huge pages the system backs advised memory with.
std::size_t hugePageBytes();

// Gives the whole, aligned huge pages inside [start, start + bytes) back to
// the system: they read as zeros afterwards. For memory the caller owns and
// is done with. Returns the end of what was given back, or `start` when the
// range holds no whole huge page.
const char* releaseHugePages(const char* start, std::size_t bytes);

// Lets the heap of this process grow in large steps over huge pages and
// keep what it has grown: a drawing allocates and frees megabytes in many
// small pieces, and on a virtual machine each 4 KiB page first touched costs
// microseconds. Only advice and allocator settings; call it at the start of
// the program, before any thread starts.
void preferHugePagesForHeap();

// Below this size the advice saves too little to be worth a system call.
inline constexpr std::size_t kHugePageWorthwhileBytes = std::size_t { 4 } << 20;

} // namespace platform
