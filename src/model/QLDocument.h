#pragma once

#include "model/QLCurve.h"
#include "model/QLLab.h"
#include "model/QLMeasurementFile.h"
#include "model/QLQuadFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Between the parts of a subtitle or summary line: two spaces, U+00B7 MIDDLE
// DOT, two spaces (six bytes of UTF-8).
inline constexpr std::string_view QLSubtitleSeparator = "  \u00B7  ";

// The display model: one case per kind of file. Every case begins with `name`,
// the preview's title. Built once by the loader, never changed.
struct QLDocument {
    struct Component {
        std::string name;
        std::vector<QLLab> ramp;
        bool operator==(const Component&) const = default;
    };

    // KVR ink profile, version 1 (.kvr).
    struct KvrV1 {
        std::string name;
        std::vector<Component> components;
        bool operator==(const KvrV1&) const = default;
    };

    // KVR profile, version 3 (.kvr).
    struct KvrV3 {
        std::string name;
        std::vector<std::string> componentNames;
        std::vector<QLLab> labs;
        bool operator==(const KvrV3&) const = default;
    };

    // KVR ink component (.kvrc). Names and curves pair by position; the two
    // lists may differ in length.
    struct Kvrc {
        std::string name;
        std::vector<std::string> channelNames;
        std::vector<QLCurve> curves;
        std::vector<QLLab> ramp;
        bool operator==(const Kvrc&) const = default;
    };

    // QuadToneRIP curve file (.quad).
    struct Quad {
        std::string name;
        QLQuadFile file;
        bool operator==(const Quad&) const = default;
    };

    // VLP linearization process (.vlp). An absent correction curve is not an
    // empty one.
    struct Vlp {
        std::string name;
        std::string subtitle;
        std::vector<QLLab> softProof;
        std::string softProofLabel;
        std::optional<QLCurve> correctionCurve;
        bool operator==(const Vlp&) const = default;
    };

    // VRX profile (.vrx).
    struct Vrx {
        std::string name;
        std::string subtitle;
        std::vector<std::string> channelNames;
        std::vector<QLCurve> curves;
        std::vector<QLLab> ramp;
        std::optional<QLCurve> correctionCurve;
        bool operator==(const Vrx&) const = default;
    };

    // CGATS / IT8 measurement file (.cgats, .it8, .cie, .ti1, .ti2, .ti3,
    // and .txt by content).
    struct Measurement {
        std::string name;
        QLMeasurementFile file;
        bool operator==(const Measurement&) const = default;
    };

    using Case = std::variant<KvrV1, KvrV3, Kvrc, Quad, Vlp, Vrx, Measurement>;

    Case content;

    bool operator==(const QLDocument&) const = default;

    const std::string& name() const;

    // The case's name as the model spells it: "kvrV1", "kvrV3", "kvrc",
    // "quad", "vlp", "vrx" or "measurement".
    std::string_view caseName() const;
};
