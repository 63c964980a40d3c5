#pragma once

#include "compare/QLComparison.h"
#include "model/QLDocument.h"

#include <optional>
#include <string>

// Two files (paths or file:// URIs) loaded and compared, or the one line that
// says why not: the failing file's name and its error, or, when nothing
// pairs, both names and the reason.
struct LoadedComparison {
    std::optional<QLDocument> a;
    std::optional<QLDocument> b;
    std::optional<QLComparison> comparison;
    std::string error;
};

LoadedComparison loadComparison(const std::string& inputA, const std::string& inputB);

// One file (a path or a file:// URI) loaded, or the one line that says why
// not, naming the file: for commands that read more than one.
std::optional<QLDocument> loadNamedDocument(const std::string& input, std::string& error);
