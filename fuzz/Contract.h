#pragma once

// What every input must give: a document, or one of the two errors the
// loader may raise with a message from its fixed set. Anything else escaping
// (another exception, an empty message) aborts, and libFuzzer keeps the input.

#include "loading/loadDocument.h"
#include "model/QLDocumentError.h"
#include "platform/io/FileReadError.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

inline std::optional<QLDocument> loadOrRefuse(const std::string& path)
{
    try {
        return loadDocument(platform::FileURL::fromPath(path));
    } catch (const QLDocumentError& error) {
        if (error.errorDescription().empty()) {
            std::fputs("refused with an empty message\n", stderr);
            std::abort();
        }
    } catch (const platform::FileReadError& error) {
        // The scratch file is a readable regular file: only its size may
        // stop the read.
        if (error.reason() != platform::FileReadError::Reason::tooLarge) {
            std::fprintf(stderr, "unexpected read error: %s\n", error.message().c_str());
            std::abort();
        }
    }
    return std::nullopt;
}
