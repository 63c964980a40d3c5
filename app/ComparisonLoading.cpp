/*
 * Loads two documents in turn and compares them, stopping at the first failure, so the second file
 * is not read when the first fails. Success shows in `comparison` having a value; otherwise
 * `error` holds the reason.
 */
#include "ComparisonLoading.h"

#include "compare/compareDocuments.h"
#include "loading/loadDocument.h"
#include "model/QLDocumentError.h"
#include "platform/io/FileReadError.h"
#include "platform/io/FileURL.h"

LoadedComparison loadComparison(const std::string& inputA, const std::string& inputB)
{
    LoadedComparison loaded;
    loaded.a = loadNamedDocument(inputA, loaded.error);
    if (!loaded.a)
        return loaded;
    loaded.b = loadNamedDocument(inputB, loaded.error);
    if (!loaded.b)
        return loaded;
    auto outcome = compareDocuments(*loaded.a, *loaded.b);
    // A refusal still returns both loaded documents, with `comparison` left empty.
    if (!outcome.comparison)
        loaded.error = "cannot compare \u201C" + inputA + "\u201D with \u201C" + inputB + "\u201D: " + outcome.refusal;
    loaded.comparison = std::move(outcome.comparison);
    return loaded;
}

std::optional<QLDocument> loadNamedDocument(const std::string& input, std::string& error)
{
    const auto url = platform::FileURL::fromArgument(input);
    if (!url) {
        error = "The address \u201C" + input + "\u201D does not name a local file.";
        return std::nullopt;
    }
    // Only these two failures become a message; any other exception passes on to the caller.
    try {
        return loadDocument(*url);
    } catch (const QLDocumentError& failure) {
        error = input + ": " + failure.errorDescription();
    } catch (const platform::FileReadError& failure) {
        error = input + ": " + failure.message();
    }
    return std::nullopt;
}
