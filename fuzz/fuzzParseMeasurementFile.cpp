// parseMeasurementFile on any text: it gives a file or refuses with one of
// its messages. Anything else escaping aborts, and libFuzzer keeps the
// input. The file it gives is read through, so that the sanitizers see every
// value.

#include "measurement/parseMeasurementFile.h"
#include "model/QLDocumentError.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const QLMeasurementFile file = parseMeasurementFile(text);
        std::size_t touched = file.format.size() + file.notes.size();
        for (const auto& [keyword, value] : file.properties)
            touched += keyword.size() + value.size();
        for (const auto& patch : file.patches) {
            touched += patch.id.value_or("").size() + patch.device.size();
            touched += patch.lab.L == patch.lab.L && patch.lab.a == patch.lab.a && patch.lab.b == patch.lab.b;
        }
        // Every patch comes from a row of its own.
        if (file.patches.size() > size) {
            std::fputs("more patches than bytes\n", stderr);
            std::abort();
        }
        return touched == static_cast<std::size_t>(-1) ? 1 : 0;
    } catch (const QLDocumentError& error) {
        if (error.errorDescription().empty()) {
            std::fputs("refused with an empty message\n", stderr);
            std::abort();
        }
    }
    return 0;
}
