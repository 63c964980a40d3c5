#pragma once

#include "model/QLMeasurementFile.h"
#include "model/QLWedge.h"

#include <optional>

// The file's patches read as a step wedge, when they are one: at least five
// measured patches (not a target's), and either every patch printed with one tone (RGB grey,
// or one varying channel of CMYK, K or GRAY with every other channel within
// 5), or no device values and L* strictly monotonic with |a*|, |b*| <= 15.
std::optional<QLWedge> analyseWedge(const QLMeasurementFile& file);
