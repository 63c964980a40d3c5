#pragma once

// The records of the KVR family and of the version probe, with their JSON
// members. Field names are the member names.

#include "loading/LabFields.h"
#include "platform/json/decodeRecord.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Only `version` of a .kvr file, to choose between the two profile records.
struct QLVersionProbe {
    std::optional<std::int64_t> version;
    bool operator==(const QLVersionProbe&) const = default;
};

// One ink's data: the top level of a .kvrc file, and a map value of a
// version 1 profile. A `lab` row holds one colour as its first three numbers;
// rows of any length decode.
struct QLKVRComponentJSON {
    std::optional<std::string> ink;
    std::optional<std::vector<std::string>> inkList;
    std::optional<std::vector<std::vector<double>>> quad;
    std::optional<std::vector<std::vector<double>>> lab;
    std::optional<std::string> notes;
    bool operator==(const QLKVRComponentJSON&) const = default;
};

struct QLKVRv1JSON {
    std::optional<std::string> profileName;
    // Ink name to component, in key order; the file's order means nothing.
    std::map<std::string, QLKVRComponentJSON> KVRInkComponents;
    bool operator==(const QLKVRv1JSON&) const = default;
};

// A sample is the model's colour itself, so that the decoded list becomes the
// model's without a copy of a large profile's samples.
using QLKVRv3SampleJSON = QLLab;

struct QLKVRv3CurveJSON {
    std::optional<std::string> name;
    bool operator==(const QLKVRv3CurveJSON&) const = default;
};

struct QLKVRv3JSON {
    std::optional<std::int64_t> version;
    std::optional<std::string> profileName;
    std::optional<std::vector<QLKVRv3SampleJSON>> samples;
    std::optional<std::vector<QLKVRv3CurveJSON>> inkComponents;
    bool operator==(const QLKVRv3JSON&) const = default;
};

namespace platform::json {



template <>
struct RecordFields<QLVersionProbe> {
    static constexpr auto fields = std::tuple {
        field("version", &QLVersionProbe::version, Presence::optional),
    };
};

template <>
struct RecordFields<QLKVRComponentJSON> {
    static constexpr auto fields = std::tuple {
        field("ink", &QLKVRComponentJSON::ink, Presence::optional),
        field("inkList", &QLKVRComponentJSON::inkList, Presence::optional),
        field("quad", &QLKVRComponentJSON::quad, Presence::optional),
        field("lab", &QLKVRComponentJSON::lab, Presence::optional),
        field("notes", &QLKVRComponentJSON::notes, Presence::optional),
    };
};

template <>
struct RecordFields<QLKVRv1JSON> {
    static constexpr auto fields = std::tuple {
        field("profileName", &QLKVRv1JSON::profileName, Presence::optional),
        field("KVRInkComponents", &QLKVRv1JSON::KVRInkComponents, Presence::required),
    };
};

template <>
struct RecordFields<QLKVRv3CurveJSON> {
    static constexpr auto fields = std::tuple {
        field("name", &QLKVRv3CurveJSON::name, Presence::optional),
    };
};

template <>
struct RecordFields<QLKVRv3JSON> {
    static constexpr auto fields = std::tuple {
        field("version", &QLKVRv3JSON::version, Presence::optional),
        field("profileName", &QLKVRv3JSON::profileName, Presence::optional),
        field("samples", &QLKVRv3JSON::samples, Presence::optional),
        field("inkComponents", &QLKVRv3JSON::inkComponents, Presence::optional),
    };
};

} // namespace platform::json
