/*
 * Builds two parallel lists, names and curves, in which equal indexes belong together. Both
 * sources append a name and its curve in the same step, which keeps the lists equally long. The
 * flat list drops curves without ink, while the grouped source keeps every curve, zeros included.
 * Groups and their curves are sorted through pointers into the profile, so the curve data is
 * copied just once, into the result.
 */
#include "loading/extractVRXChannelCurves.h"

#include "platform/text/Text.h"
#include "quad/normalizeInkName.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Groups named exactly so (case matters) come first, in this order.
constexpr std::array<std::string_view, 5> vrxInputOrder { "Gray", "Black", "Cyan", "Magenta", "Yellow" };

std::size_t groupPosition(std::string_view name)
{
    const auto found = std::find(vrxInputOrder.begin(), vrxInputOrder.end(), name);
    return static_cast<std::size_t>(found - vrxInputOrder.begin());
}

// A curve carries ink when one value is above 0; NaN compares false.
bool hasInk(const std::vector<double>& curve)
{
    return std::any_of(curve.begin(), curve.end(), [](double value) { return value > 0; });
}

// Needs as many inks as curves, since one index reads both; the caller checks this.
QLVRXChannels fromCurveList(const std::vector<std::vector<double>>& curves, const std::vector<std::string>& inks)
{
    QLVRXChannels result;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        if (!hasInk(curves[i]))
            continue;
        result.channelNames.push_back(platform::text::uppercased(normalizeInkName(inks[i])));
        result.curves.push_back(curves[i]);
    }
    return result;
}

// The result points at the map's own entries, so the map must outlive it and keep them.
template <class Map>
std::vector<const typename Map::value_type*> sortedEntries(const Map& map, auto before)
{
    std::vector<const typename Map::value_type*> entries;
    entries.reserve(map.size());
    for (const auto& entry : map)
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [&](const auto* a, const auto* b) { return before(a->first, b->first); });
    return entries;
}

bool codePointBefore(const std::string& a, const std::string& b)
{
    return platform::text::codePointCompare(a, b) < 0;
}

QLVRXChannels fromGroups(const QLVRXJSON::Inputs& groups)
{
    const auto groupBefore = [](const std::string& a, const std::string& b) {
        const std::size_t positionA = groupPosition(a);
        const std::size_t positionB = groupPosition(b);
        if (positionA != positionB)
            return positionA < positionB;
        // Reached by groups outside the list, which all share position 5.
        return codePointBefore(a, b);
    };

    QLVRXChannels result;
    for (const auto* group : sortedEntries(groups, groupBefore)) {
        const bool isGray = group->first == "Gray";
        for (const auto* curve : sortedEntries(group->second, codePointBefore)) {
            // A curve "K1" in group "Black" becomes "Black: K1"; in "Gray" it stays "K1".
            result.channelNames.push_back(isGray ? curve->first : group->first + ": " + curve->first);
            result.curves.push_back(curve->second);
        }
    }
    return result;
}

} // namespace

QLVRXChannels extractVRXChannelCurves(const QLVRXJSON& profile)
{
    // Once the lists pass this test their result stands, even if it is empty because no curve has
    // ink.
    if (profile.quadCurves && profile.inkList && !profile.quadCurves->empty()
        && profile.quadCurves->size() == profile.inkList->size())
        return fromCurveList(*profile.quadCurves, *profile.inkList);
    if (!profile.inputs)
        return {};
    return fromGroups(*profile.inputs);
}
