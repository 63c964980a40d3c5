// The Unicode module's entry point: the ICU services platform/text calls for
// text beyond ASCII. ICU costs a few milliseconds to map and relocate, as
// much as reading a whole curve file, so only the programs that meet such
// text load it.

#include "platform/io/RuntimeLibrary.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include <cassert>
#include <memory>

namespace {

// The piece only borrows the bytes, so `text` must outlive the ICU call that reads it. The length
// is narrowed to 32 bits, so a text has to stay below 2^31 bytes.
icu::StringPiece piece(std::string_view text)
{
    return { text.data(), static_cast<int32_t>(text.size()) };
}

using CaseMapping = void (*)(const char*, uint32_t, icu::StringPiece, icu::ByteSink&, icu::Edits*, UErrorCode&);

std::string mapped(std::string_view text, CaseMapping mapping)
{
    std::string result;
    // Only a first guess at the size: a mapping can change the byte length ("İ" is 2 bytes, its
    // lowercase 3), and the sink appends, so the string grows when it must.
    result.reserve(text.size());
    icu::StringByteSink<std::string> sink(&result);
    UErrorCode status = U_ZERO_ERROR;
    // "" is the root locale: no language-specific mappings.
    mapping("", 0, piece(text), sink, nullptr, status);
    assert(U_SUCCESS(status));
    return result;
}

std::string lowercased(std::string_view text) { return mapped(text, icu::CaseMap::utf8ToLower); }
std::string uppercased(std::string_view text) { return mapped(text, icu::CaseMap::utf8ToUpper); }

bool isSpaceSeparator(char32_t codePoint, bool orLineBreak)
{
    // Decides by general category alone: U+00A0 is a space separator, while tab and "\n" are
    // control characters and give false even with `orLineBreak`.
    const auto category = u_charType(static_cast<UChar32>(codePoint));
    return category == U_SPACE_SEPARATOR
        || (orLineBreak && (category == U_LINE_SEPARATOR || category == U_PARAGRAPH_SEPARATOR));
}

const icu::Collator& naturalCollator()
{
    // Built at the first comparison and kept, since the initializer of a function-local static
    // runs once.
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        assert(U_SUCCESS(status) && made);
        // Runs of digits compare by their numeric value, so "item9" sorts before "item10".
        made->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
        assert(U_SUCCESS(status));
        return made;
    }();
    return *collator;
}

int collate(std::string_view a, std::string_view b)
{
    UErrorCode status = U_ZERO_ERROR;
    const auto order = naturalCollator().compareUTF8(piece(a), piece(b), status);
    // A failed comparison counts as equal.
    if (U_FAILURE(status) || order == UCOL_EQUAL)
        return 0;
    return order == UCOL_LESS ? -1 : 1;
}

std::string nfc(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    assert(U_SUCCESS(status));
    // Text already in NFC is copied as it is. A check that fails falls through to the full
    // normalization.
    if (normalizer->isNormalizedUTF8(piece(text), status) && U_SUCCESS(status))
        return std::string(text);
    // ICU functions return at once when handed a status that already holds a failure, so an error
    // left by the check would stop the normalization.
    status = U_ZERO_ERROR;
    std::string result;
    icu::StringByteSink<std::string> sink(&result);
    normalizer->normalizeUTF8(0, piece(text), sink, nullptr, status);
    return U_SUCCESS(status) ? result : std::string(text);
}

const platform::UnicodeModule module {
    .interface = INKPEEK_DRAWING_INTERFACE,
    .lowercased = lowercased,
    .uppercased = uppercased,
    .isSpaceSeparator = isSpaceSeparator,
    .collate = collate,
    .nfc = nfc,
};

} // namespace

// C linkage keeps the name unmangled and default visibility exports it, so it can be looked up by
// name. The table is static: the pointer holds while the module stays loaded.
extern "C" [[gnu::visibility("default")]] const platform::UnicodeModule* inkpeek_unicode_module() { return &module; }
