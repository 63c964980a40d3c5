// A program that runs out of memory where no handler catches it: in another
// thread, or inside a noexcept function. Run by OutOfMemoryTests.

#include "OutOfMemory.h"

#include <new>
#include <string_view>
#include <thread>

#include <sys/resource.h>

namespace {

[[gnu::noinline]] void allocate()
{
    throw std::bad_alloc();
}

void allocateInNoexcept() noexcept
{
    allocate();
}

} // namespace

int main(int argc, char** argv)
{
    endOnOutOfMemory("probe");
    const std::string_view where = argc > 1 ? argv[1] : "";
    if (where == "thread")
        std::thread([] { throw std::bad_alloc(); }).join();
    else if (where == "noexcept")
        allocateInNoexcept();
    else if (where == "other") {
        // An abort, but no core file from a test.
        const rlimit noCore { 0, 0 };
        setrlimit(RLIMIT_CORE, &noCore);
        throw 42;
    }
    return 0;
}
