#pragma once

#include "compare/QLComparison.h"
#include "model/QLDocument.h"

#include <string>

// The comparison as one JSON object, numbers as `dump` writes them:
// {"a": {"name", "kind"}, "b": {…}, "curves": [{"ink", "maxDifference", "at",
// "meanAbsoluteDifference"} or {"ink", "onlyIn"}], "colors": [{"set",
// "pairs", "meanDeltaE00", "p95DeltaE00", "maxDeltaE00", "maxAt"}]}.
std::string comparisonJson(const QLComparison& comparison);

// The comparison for a person: the two files, one line a curve, one line a
// set of colours. `a` and `b` are the compared documents.
std::string comparisonReport(const QLComparison& comparison, const QLDocument& a, const QLDocument& b);
