/*
 * Picks a heap setup for a process that is about to draw and applies it. setUpHeapForDrawing
 * gathers the address-space limit and the kernel's huge-page setting, chooseHeapSetup decides from
 * those two alone, and a limit outranks huge pages.
 */
#include "platform/io/HeapSetup.h"

#include "platform/io/adviseHugePages.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

HeapSetup chooseHeapSetup(bool addressSpaceLimited, std::string_view transparentHugePages)
{
    if (addressSpaceLimited)
        return HeapSetup::addressSpaceLimited;
    // The setting in use is the bracketed one; "always" and "madvise" both
    // honour the advice.
    const bool hugePagesOn = transparentHugePages.find("[always]") != std::string_view::npos
        || transparentHugePages.find("[madvise]") != std::string_view::npos;
    return hugePagesOn ? HeapSetup::hugePages : HeapSetup::ordinary;
}

HeapSetup setUpHeapForDrawing()
{
    rlimit limit {};
    // A limit that cannot be read counts as one.
    const bool limited = getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY;
    char setting[128];
    ssize_t length = 0;
    if (const int file = open("/sys/kernel/mm/transparent_hugepage/enabled", O_RDONLY | O_CLOEXEC); file >= 0) {
        length = read(file, setting, sizeof setting);
        close(file);
    }
    // If the setting could not be read, the text is empty, holds no bracketed word and gives the
    // ordinary setup.
    const HeapSetup setup
        = chooseHeapSetup(limited, std::string_view(setting, length > 0 ? static_cast<size_t>(length) : 0));
    switch (setup) {
    case HeapSetup::hugePages: preferHugePagesForHeap(); break;
    case HeapSetup::ordinary: break;
    // Threads then share one malloc arena; further arenas would each reserve address space of
    // their own.
    case HeapSetup::addressSpaceLimited: mallopt(M_ARENA_MAX, 1); break;
    }
    return setup;
}

} // namespace platform
