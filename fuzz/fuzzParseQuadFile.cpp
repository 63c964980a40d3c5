// parseQuadFile on any text, with the invariants of what it returns: as many
// names as curves, at least one, 256 values each, and the header is the
// first line that is not blank.

#include "model/QLDocumentError.h"
#include "platform/text/Text.h"
#include "quad/parseQuadFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "parseQuadFile: %s\n", what);
    std::abort();
}

// Whether `line` starts `text` once blank lines (whitespace, line breaks and
// the end-of-file byte 0x1A) are left out.
bool onlyBlankBefore(std::string_view text, std::string_view line)
{
    const size_t at = text.find(line);
    if (at == std::string_view::npos)
        return false;
    std::string before(text.substr(0, at));
    std::erase(before, '\x1a');
    const bool startsALine = at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r';
    return startsALine && platform::text::trimmed(before, platform::text::Whitespace::spacesTabsAndLineBreaks).empty();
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
        if (!file.headerLine.starts_with("## QuadToneRIP") || !onlyBlankBefore(text, file.headerLine))
            broken("the header line is not the text's first line that is not blank");
    } catch (const QLDocumentError& error) {
        if (error.errorCase() != QLDocumentError::Case::notAQuadFile)
            broken("refused with another error");
    }
    return 0;
}
