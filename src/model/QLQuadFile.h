/*
 * Carries a parsed curve file as plain data; nothing here forces inkNames and curves to equal
 * lengths.
 */
#pragma once

#include "model/QLCurve.h"

#include <string>
#include <vector>

// A parsed QuadToneRIP .quad file.
struct QLQuadFile {
    std::vector<std::string> inkNames;
    std::vector<QLCurve> curves;
    std::string headerLine;

    bool operator==(const QLQuadFile&) const = default;
};
