#pragma once

#include "model/QLDocument.h"

#include <string>

// The display model as one JSON object: "kind", "name", then the case's
// fields under their model names in model order. Numbers in the shortest form
// that reads back to the same double; non-finite ones as the strings "NaN",
// "Infinity" and "-Infinity"; an absent correction curve as null.
std::string dumpDocumentJson(const QLDocument& document);
