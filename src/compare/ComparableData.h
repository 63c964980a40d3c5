#pragma once

#include "model/QLCurve.h"
#include "model/QLDocument.h"
#include "model/QLLab.h"
#include "model/QLMeasurementFile.h"
#include "model/QLWedge.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// A curve as the curve graph draws it: on the 0 to 100 scale, at least 2
// points, under the channel name given in its file.
struct QLNamedCurve {
    std::string name;
    QLCurve percent;
    bool operator==(const QLNamedCurve&) const = default;
};

// A ramp of at least one colour under its component name ("ramp" for a kind
// with one ramp). Refers into the document it was taken from.
struct QLNamedRamp {
    std::string name;
    std::span<const QLLab> labs;
};

// What of a document can be compared with another. Refers into the document,
// which must outlive it.
struct QLComparableData {
    std::vector<QLNamedCurve> curves;
    // Set for a kind that holds samples paired by index.
    std::optional<std::span<const QLLab>> samples;
    // Set for a measurement file: its patches, with their ids.
    std::optional<std::span<const QLMeasurementPatch>> patches;
    std::vector<QLNamedRamp> ramps;
    // Set for a measurement file that is a wedge.
    std::optional<QLWedge> wedge;
};

// Curves that have no name or fewer than 2 points and ramps without colours
// take no part.
QLComparableData comparableData(const QLDocument& document);
