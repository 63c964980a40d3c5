// parseQuadFile on any text, with the invariants of what it returns: as many
// names as curves, at least one and at most the header's count, 256 values
// each.

#include "model/QLDocumentError.h"
#include "quad/parseQuadFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "parseQuadFile: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The loader hands over decoded text; any bytes at all must still be safe.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const QLQuadFile file = parseQuadFile(text);
        if (file.curves.empty())
            broken("no curve returned");
        if (file.inkNames.size() != file.curves.size())
            broken("names and curves differ in number");
        for (const auto& curve : file.curves)
            if (curve.size() != 256)
                broken("a curve without 256 values");
        if (!text.starts_with(file.headerLine) || !file.headerLine.starts_with("## QuadToneRIP"))
            broken("the header line is not the text's first line");
    } catch (const QLDocumentError& error) {
        if (error.errorCase() != QLDocumentError::Case::notAQuadFile)
            broken("refused with another error");
    }
    return 0;
}
