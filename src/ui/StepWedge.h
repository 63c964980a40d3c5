#pragma once

#include "model/QLMeasurementFile.h"

#include <optional>
#include <string>
#include <vector>

// The patches of a single-channel step wedge: L* against the input.
struct QLStepWedge {
    // The device field that varies ("GRAY", "CMYK_K").
    std::string channel;
    // L* at 101 evenly spaced inputs from 0 to 100 % of the channel, read
    // linearly between the measured steps; NaN outside the measured range.
    std::vector<double> lightness;

    bool operator==(const QLStepWedge&) const = default;
};

// The wedge when every patch has exactly one device value of the same field,
// or a GRAY field; at least two patches. Inputs above 100 are taken as 0 to
// 255 values.
std::optional<QLStepWedge> findStepWedge(const QLMeasurementFile& file);
