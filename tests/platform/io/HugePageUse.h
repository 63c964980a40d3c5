#pragma once

// What the system backs memory with, read from /proc/self/smaps: for the
// tests of the huge-page advice, which would otherwise stop paying unseen.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

struct MemoryUse {
    std::size_t residentBytes = 0;
    std::size_t hugePageBytes = 0;
};

// The memory of the mapping that holds `address`, or of all mappings when
// `address` is null.
inline MemoryUse memoryUse(const void* address = nullptr)
{
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    MemoryUse use;
    bool inside = address == nullptr;
    std::string line;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream fields(line);
        if (fields >> std::hex >> from >> dash >> to && dash == '-') {
            inside = address == nullptr || (wanted >= from && wanted < to);
            continue;
        }
        if (!inside)
            continue;
        std::istringstream entry(line);
        std::string name;
        std::size_t kibibytes = 0;
        entry >> name >> kibibytes;
        if (name == "Rss:")
            use.residentBytes += kibibytes * 1024;
        else if (name == "AnonHugePages:")
            use.hugePageBytes += kibibytes * 1024;
    }
    return use;
}

// Whether the system hands out huge pages to memory that asks for them.
inline bool hugePagesOnRequest()
{
    std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(enabled, modes);
    return modes.find("[always]") != std::string::npos || modes.find("[madvise]") != std::string::npos;
}

} // namespace testing_support
