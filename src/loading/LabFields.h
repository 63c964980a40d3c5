#pragma once

// QLLab in JSON: an object with the numbers "L", "a" and "b", all required.
// The row form [L, a, b] is not a QLLab.

#include "model/QLLab.h"
#include "platform/json/decodeRecord.h"

template <>
struct platform::json::RecordFields<QLLab> {
    static constexpr auto fields = std::tuple {
        field("L", &QLLab::L, Presence::required),
        field("a", &QLLab::a, Presence::required),
        field("b", &QLLab::b, Presence::required),
    };
};
