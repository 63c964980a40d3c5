#pragma once

#include "model/QLMeasurementFile.h"
#include "model/QLWedge.h"

#include <optional>

// The file's patches read as a step wedge, when they are one: at least five
// measured patches (not a target's), and either every patch printed with one
// tone (RGB grey, or one varying channel of CMYK, K or GRAY with every other
// channel within 5), or no device values, L* monotonic (equal neighbours
// allowed) over a range of at least 10 and |a*|, |b*| <= 15. Tones are 0 to
// 100 % of ink on the channel's scale (DeviceScale), held within that range.
std::optional<QLWedge> analyseWedge(const QLMeasurementFile& file);
