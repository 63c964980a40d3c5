/*
 * Turns a map of component records into an ordered list. It sorts small entries that point into
 * the caller's map, then copies each name and converts its `lab` rows once the order is settled.
 * The sort key is the place in a short fixed list, with the name as tie-break. The pointers do not
 * outlive the call.
 */
#include "loading/extractKVRComponents.h"

#include "platform/text/Text.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The listed components, in this order, come before every other one.
constexpr std::array<std::string_view, 4> kvrComponentOrder { "K", "KC", "KM", "KY" };

std::size_t orderPosition(const std::string& name)
{
    const std::string upper = platform::text::uppercased(name);
    const auto found = std::find(kvrComponentOrder.begin(), kvrComponentOrder.end(), upper);
    // A name outside the list gets the end position, 4, which puts it after KY at 3; "kc" gets 1.
    return static_cast<std::size_t>(found - kvrComponentOrder.begin());
}

} // namespace

std::vector<QLLab> labRowsToRamp(const std::optional<std::vector<std::vector<double>>>& rows)
{
    std::vector<QLLab> ramp;
    if (!rows)
        return ramp;
    ramp.reserve(rows->size());
    for (const std::vector<double>& row : *rows) {
        // Skipped rows leave no gap, so an index into the ramp need not match the row's index.
        if (row.size() >= 3)
            ramp.push_back({ row[0], row[1], row[2] });
    }
    return ramp;
}

std::vector<QLDocument::Component> extractKVRComponents(
    const std::map<std::string, QLKVRComponentJSON>& components)
{
    struct Keyed {
        std::size_t position;
        const std::string* name;
        const QLKVRComponentJSON* component;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(components.size());
    for (const auto& [name, component] : components)
        keyed.push_back({ orderPosition(name), &name, &component });

    // Natural order never calls distinct names equal, so the order is total.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.position != b.position)
            return a.position < b.position;
        return platform::text::naturalCompare(*a.name, *b.name) < 0;
    });

    std::vector<QLDocument::Component> result;
    result.reserve(keyed.size());
    for (const Keyed& entry : keyed)
        result.push_back({ *entry.name, labRowsToRamp(entry.component->lab) });
    return result;
}
