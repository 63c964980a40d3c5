#pragma once

#include "model/QLLab.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// One measured patch. `id` is the file's SAMPLE_ID, else its SAMPLE_NAME;
// absent when the file names none. Patches of two files pair by id when both
// have one, else by position.
struct QLMeasurementPatch {
    std::optional<std::string> id;
    // The values that printed the patch, one for each of the file's
    // deviceFields, in their order. The names are kept once, in the file: a
    // long field name copied into every patch would cost its length times the
    // patches.
    std::vector<double> device;
    QLLab lab;

    bool operator==(const QLMeasurementPatch&) const = default;
};

// Where the patches' L*a*b* values come from.
enum class QLColorSource {
    // The file's LAB_L, LAB_A, LAB_B.
    lab,
    // Its XYZ_X, XYZ_Y, XYZ_Z, converted.
    xyz,
    // Its spectra, integrated under D50 with the CIE 1931 2° observer.
    spectra,
    // No measurements: a chart to be measured. Each patch's L*a*b* is only
    // an approximate colour of its device values, for drawing.
    deviceValues,
};

// A CGATS / IT8 measurement file: its format line ("CGATS.17", "CTI3"), its
// keywords and values in file order (a repeated keyword once per value), and
// its patches in file order.
struct QLMeasurementFile {
    std::string format;
    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<QLMeasurementPatch> patches;
    QLColorSource colorSource = QLColorSource::lab;
    // The illuminant and observer of the L*a*b* values when they are not
    // D50 and 2° ("D65, 10°"): the file states others and has no spectra to
    // compute D50 from. Empty otherwise.
    std::string viewingCondition {};
    // What the reader passed over: lines that did not parse, skipped rows,
    // counts that did not match.
    std::vector<std::string> notes {};
    // The fields of the device values that printed the patches, as the file
    // spells them ("RGB_R", "CMYK_K", "GRAY"), in file order.
    std::vector<std::string> deviceFields {};

    // Whether the patches' colours were measured (false for a target).
    bool measured() const { return colorSource != QLColorSource::deviceValues; }

    bool operator==(const QLMeasurementFile&) const = default;
};
