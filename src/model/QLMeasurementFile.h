#pragma once

#include "model/QLLab.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// One value of a device channel that printed a patch: its field name as the
// file spells it ("RGB_R", "CMYK_K", "GRAY") and the number.
struct QLDeviceValue {
    std::string field;
    double value = 0;

    bool operator==(const QLDeviceValue&) const = default;
};

// One measured patch. `id` is the file's SAMPLE_ID, else its SAMPLE_NAME;
// absent when the file names none. Patches of two files pair by id when both
// have one, else by position.
struct QLMeasurementPatch {
    std::optional<std::string> id;
    std::vector<QLDeviceValue> device;
    QLLab lab;

    bool operator==(const QLMeasurementPatch&) const = default;
};

// A CGATS / IT8 measurement file: its format line ("CGATS.17", "CTI3"), its
// keywords and values in file order, and its patches in file order.
struct QLMeasurementFile {
    std::string format;
    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<QLMeasurementPatch> patches;

    bool operator==(const QLMeasurementFile&) const = default;
};
