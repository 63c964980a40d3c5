/*
 * Pairs plain structs that mirror the JSON objects of two profile formats with RecordFields tables
 * that tie each JSON key to the member it fills. The decoder finds a table by the struct's type,
 * and nested objects and Lab lists go through the tables of their own types. The assemble
 * functions then choose between overlapping members, so the optionals matter: they keep an absent
 * key apart from an empty value. A new member needs a line in its table as well, or no key is tied
 * to it.
 */
#pragma once

// The records of the VLP and VRX formats, with their JSON members. Every
// field is optional. Field names are the member names.

#include "loading/LabFields.h"
#include "model/QLLab.h"
#include "platform/json/decodeRecord.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The three Lab lists can be present together. assembleVlp uses the first non-empty one in the
// order targetCIELab, smoothedMeasurements, originalMeasurements, which is not the order of
// declaration.
struct QLVLPJSON {
    std::optional<std::string> processName;
    std::optional<std::string> printer;
    std::optional<std::string> paper;
    std::optional<std::string> notes;
    // Free text rather than an enumeration: assembleVlp only puts it in the subtitle, and it does
    // not affect how correctionCurveArray is read.
    std::optional<std::string> correctionCurveType;
    std::optional<std::vector<double>> correctionCurveArray;
    std::optional<std::vector<QLLab>> smoothedMeasurements;
    std::optional<std::vector<QLLab>> targetCIELab;
    std::optional<std::vector<QLLab>> originalMeasurements;
    bool operator==(const QLVLPJSON&) const = default;
};

// The nested structs come before the members that use them because std::optional needs a complete
// type.
struct QLVRXJSON {
    struct Device {
        std::optional<std::string> driver;
        std::optional<std::int64_t> channels;
        bool operator==(const Device&) const = default;
    };

    struct Print {
        std::optional<std::string> resolution;
        bool operator==(const Print&) const = default;
    };

    // Second sources for top-level members: `correction` is used when correctionCurve is absent,
    // and `target` and `measured` each have a place in the search for the ramp.
    struct Linearization {
        std::optional<std::vector<double>> correction;
        std::optional<std::vector<QLLab>> measured;
        std::optional<std::vector<QLLab>> target;
        bool operator==(const Linearization&) const = default;
    };

    // Group name to curve name to curve, both levels in key order.
    using Inputs = std::map<std::string, std::map<std::string, std::vector<double>>>;

    std::optional<std::int64_t> version;
    // Takes precedence over profileName, even when it is an empty string.
    std::optional<std::string> name;
    std::optional<std::string> profileName;
    // Compared with "correction" letter for letter, so another letter case does not match.
    std::optional<std::string> kind;
    std::optional<std::string> mode;
    std::optional<Device> device;
    std::optional<Print> print;
    std::optional<std::vector<std::vector<double>>> quadCurves;
    std::optional<std::vector<std::string>> inkList;
    std::optional<Inputs> inputs;
    // The optional covers the list, not its colours: each element still needs its L, a and b, as
    // the QLLab table requires.
    std::optional<std::vector<QLLab>> softProofLab;
    std::optional<std::vector<QLLab>> measuredLab;
    std::optional<std::vector<double>> correctionCurve;
    std::optional<Linearization> linearization;
    std::optional<std::string> printer;
    std::optional<std::string> paper;
    bool operator==(const QLVRXJSON&) const = default;
};

namespace platform::json {

// A specialization must be declared before the first use that would instantiate the primary
// template, so it sits in the header beside its record.
template <>
struct RecordFields<QLVLPJSON> {
    using R = QLVLPJSON;
    // The keys are literals, so renaming a member leaves the file format alone. A misspelt key
    // raises no error, as the field is optional; the member just stays empty.
    static constexpr auto fields = std::tuple {
        field("processName", &R::processName, Presence::optional),
        field("printer", &R::printer, Presence::optional),
        field("paper", &R::paper, Presence::optional),
        field("notes", &R::notes, Presence::optional),
        field("correctionCurveType", &R::correctionCurveType, Presence::optional),
        field("correctionCurveArray", &R::correctionCurveArray, Presence::optional),
        field("smoothedMeasurements", &R::smoothedMeasurements, Presence::optional),
        field("targetCIELab", &R::targetCIELab, Presence::optional),
        field("originalMeasurements", &R::originalMeasurements, Presence::optional),
    };
};

template <>
struct RecordFields<QLVRXJSON::Device> {
    using R = QLVRXJSON::Device;
    static constexpr auto fields = std::tuple {
        field("driver", &R::driver, Presence::optional),
        field("channels", &R::channels, Presence::optional),
    };
};

template <>
struct RecordFields<QLVRXJSON::Print> {
    using R = QLVRXJSON::Print;
    static constexpr auto fields = std::tuple {
        field("resolution", &R::resolution, Presence::optional),
    };
};

template <>
struct RecordFields<QLVRXJSON::Linearization> {
    using R = QLVRXJSON::Linearization;
    static constexpr auto fields = std::tuple {
        field("correction", &R::correction, Presence::optional),
        field("measured", &R::measured, Presence::optional),
        field("target", &R::target, Presence::optional),
    };
};

// Reaches the nested records through `device`, `print` and `linearization`, whose own tables are
// declared above.
template <>
struct RecordFields<QLVRXJSON> {
    using R = QLVRXJSON;
    static constexpr auto fields = std::tuple {
        field("version", &R::version, Presence::optional),
        field("name", &R::name, Presence::optional),
        field("profileName", &R::profileName, Presence::optional),
        field("kind", &R::kind, Presence::optional),
        field("mode", &R::mode, Presence::optional),
        field("device", &R::device, Presence::optional),
        field("print", &R::print, Presence::optional),
        field("quadCurves", &R::quadCurves, Presence::optional),
        field("inkList", &R::inkList, Presence::optional),
        field("inputs", &R::inputs, Presence::optional),
        field("softProofLab", &R::softProofLab, Presence::optional),
        field("measuredLab", &R::measuredLab, Presence::optional),
        field("correctionCurve", &R::correctionCurve, Presence::optional),
        field("linearization", &R::linearization, Presence::optional),
        field("printer", &R::printer, Presence::optional),
        field("paper", &R::paper, Presence::optional),
    };
};

} // namespace platform::json
