#pragma once

#include "compare/QLComparison.h"
#include "model/QLDocument.h"

#include <optional>
#include <string>

// A comparison, or why two documents cannot be compared.
struct QLComparisonOutcome {
    std::optional<QLComparison> comparison;
    // Set when `comparison` is not: a short clause that says why ("their
    // samples differ in number (850 and 851)").
    std::string refusal;
};

// Compares what two documents share: curves matched by ink name, samples by
// index, ramps by component name. Differences are B − A.
QLComparisonOutcome compareDocuments(const QLDocument& a, const QLDocument& b);
