/*
 * Turns two documents into one comparison, or into a clause that says why there is none. Each
 * document is first reduced to its comparable data; curves, colours and wedges are then compared
 * independently of one another, and the outcome is a refusal only when none of the three gives a
 * match. Patches, samples and ramps all end in compareColorPairs, which needs two lists of equal
 * length with at least one colour, so its callers settle the pairing and the lengths first.
 */
#include "compare/compareDocuments.h"

#include "color/deltaE2000.h"
#include "compare/ComparableData.h"
#include "compare/NamePairing.h"
#include "compare/Resample.h"
#include "compare/Statistics.h"
#include "compare/compareWedges.h"
#include "platform/text/Text.h"
#include "quad/normalizeInkName.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace {

// Ramps of different lengths are read at this many positions along each.
constexpr std::size_t rampPositions = 101;

// The ink as the curve graph's legend shows it.
std::string inkDisplayName(const std::string& name) { return platform::text::uppercased(normalizeInkName(name)); }

template<typename Item>
std::vector<std::string> namesOf(const std::vector<Item>& items)
{
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const auto& item : items)
        names.push_back(item.name);
    return names;
}

// Both curves are read at the same 256 inputs, whatever their own lengths, so that they can be
// subtracted index by index. The pair shares one normalised name, so A's name gives the same label
// as B's would.
QLCurveComparison compareCurvePair(const QLNamedCurve& a, const QLNamedCurve& b)
{
    QLCurveComparison result { .ink = inkDisplayName(a.name) };
    result.a = resampleEvenly(a.percent, QLCurveComparison::inputCount);
    result.b = resampleEvenly(b.percent, QLCurveComparison::inputCount);
    std::vector<double> differences(QLCurveComparison::inputCount);
    for (std::size_t i = 0; i < differences.size(); ++i)
        differences[i] = result.b[i] - result.a[i];
    const std::size_t largest = indexOfLargestMagnitude(differences);
    result.maxDifference = differences[largest];
    // Index 0 is 0 % and index 255 is 100 %, hence the division by 255: a largest difference at
    // index 51 gives 20 %.
    result.at = 100.0 * static_cast<double>(largest) / static_cast<double>(QLCurveComparison::inputCount - 1);
    result.meanAbsoluteDifference = meanAbsolute(differences);
    return result;
}

// The other side's values stay empty and the differences keep their zero defaults, so a reader
// must look at onlyIn before taking zero for agreement.
QLCurveComparison curveInOneFile(const QLNamedCurve& curve, QLComparisonSide side)
{
    QLCurveComparison result { .ink = inkDisplayName(curve.name), .onlyIn = side };
    auto values = resampleEvenly(curve.percent, QLCurveComparison::inputCount);
    (side == QLComparisonSide::a ? result.a : result.b) = std::move(values);
    return result;
}

std::vector<QLCurveComparison> compareCurves(const std::vector<QLNamedCurve>& a, const std::vector<QLNamedCurve>& b)
{
    std::vector<QLCurveComparison> curves;
    for (const auto& pair : pairByName(namesOf(a), namesOf(b))) {
        // No pair comes back from pairByName with both sides missing, which is why the last branch
        // may read pair.b without a test.
        if (pair.a && pair.b)
            curves.push_back(compareCurvePair(a[*pair.a], b[*pair.b]));
        else if (pair.a)
            curves.push_back(curveInOneFile(a[*pair.a], QLComparisonSide::a));
        else
            curves.push_back(curveInOneFile(b[*pair.b], QLComparisonSide::b));
    }
    return curves;
}

// Both lists must have the same length and at least one colour: deltaE is sized by a but also
// indexes b, and the mean, the percentile and the read at maxAt need a value to work on.
QLColorComparison compareColorPairs(std::string set, QLColorComparison::Pairing pairing, std::vector<QLLab> a,
    std::vector<QLLab> b)
{
    QLColorComparison result { .set = std::move(set), .pairing = pairing, .a = std::move(a), .b = std::move(b) };
    result.deltaE.resize(result.a.size());
    for (std::size_t i = 0; i < result.deltaE.size(); ++i)
        result.deltaE[i] = deltaE2000(result.a[i], result.b[i]);
    result.meanDeltaE = mean(result.deltaE);
    // With 20 pairs this is the 19th smallest difference, (95·20 + 99) / 100 in integers; with 10
    // pairs the rank is 10, so it equals the maximum.
    result.p95DeltaE = nearestRank95thPercentile(result.deltaE);
    result.maxAt = indexOfLargest(result.deltaE);
    result.maxDeltaE = result.deltaE[result.maxAt];
    return result;
}

QLColorComparison compareRamps(const QLNamedRamp& a, const QLNamedRamp& b)
{
    // Equal lengths keep the colours as they are stored, without interpolation. Otherwise both
    // ramps are read at 101 positions: of 21 and 11 colours, position 50 reads index 10 of the
    // first and index 5 of the second.
    if (a.labs.size() == b.labs.size())
        return compareColorPairs(a.name, QLColorComparison::Pairing::stops, { a.labs.begin(), a.labs.end() },
            { b.labs.begin(), b.labs.end() });
    return compareColorPairs(a.name, QLColorComparison::Pairing::positions, resampleEvenly(a.labs, rampPositions),
        resampleEvenly(b.labs, rampPositions));
}

bool everyPatchHasAnId(std::span<const QLMeasurementPatch> patches)
{
    return std::all_of(patches.begin(), patches.end(), [](const QLMeasurementPatch& patch) { return patch.id.has_value(); });
}

std::vector<QLLab> labsOf(std::span<const QLMeasurementPatch> patches)
{
    std::vector<QLLab> labs;
    labs.reserve(patches.size());
    for (const auto& patch : patches)
        labs.push_back(patch.lab);
    return labs;
}

// Patches pair by id when both files name every patch (in A's order, each
// id with its first namesake in B), else by index when both files hold as
// many. Nothing pairs otherwise.
std::optional<QLColorComparison> comparePatches(
    std::span<const QLMeasurementPatch> a, std::span<const QLMeasurementPatch> b)
{
    if (a.empty() || b.empty())
        return std::nullopt;
    if (everyPatchHasAnId(a) && everyPatchHasAnId(b)) {
        // The keys are views into B's ids, so the map must not outlive B's patches. An id already
        // present is left alone by try_emplace, which is what keeps the first namesake.
        std::unordered_map<std::string_view, std::size_t> indexInB;
        indexInB.reserve(b.size());
        for (std::size_t i = 0; i < b.size(); ++i)
            indexInB.try_emplace(*b[i].id, i);
        std::vector<QLLab> pairedA, pairedB;
        for (const auto& patch : a) {
            // Entries are not used up, unlike in pairByName: an id that A repeats pairs with the
            // same patch of B each time. Patches of A whose id B lacks are left out.
            if (const auto found = indexInB.find(*patch.id); found != indexInB.end()) {
                pairedA.push_back(patch.lab);
                pairedB.push_back(b[found->second].lab);
            }
        }
        // Files that name every patch but share no id go on to the pairing by index below, which
        // still succeeds when their counts match.
        if (!pairedA.empty())
            return compareColorPairs(
                "patches", QLColorComparison::Pairing::patches, std::move(pairedA), std::move(pairedB));
    }
    if (a.size() != b.size())
        return std::nullopt;
    return compareColorPairs("patches", QLColorComparison::Pairing::patches, labsOf(a), labsOf(b));
}

std::vector<QLColorComparison> compareColors(const QLComparableData& a, const QLComparableData& b)
{
    std::vector<QLColorComparison> colors;
    if (a.patches && b.patches) {
        if (auto patches = comparePatches(*a.patches, *b.patches))
            colors.push_back(std::move(*patches));
    }
    // Samples have nothing but their index to pair by, so lists of different lengths are not
    // compared at all, and two empty ones would leave compareColorPairs without a value.
    if (a.samples && b.samples && !a.samples->empty() && a.samples->size() == b.samples->size())
        colors.push_back(compareColorPairs("samples", QLColorComparison::Pairing::samples,
            { a.samples->begin(), a.samples->end() }, { b.samples->begin(), b.samples->end() }));
    // A ramp that only one file has is dropped here, whereas compareCurves keeps such a curve and
    // marks its side.
    for (const auto& pair : pairByName(namesOf(a.ramps), namesOf(b.ramps))) {
        if (pair.a && pair.b)
            colors.push_back(compareRamps(a.ramps[*pair.a], b.ramps[*pair.b]));
    }
    return colors;
}

// Why nothing paired, in the terms a user knows the files by.
std::string refusalReason(const QLComparableData& a, const QLComparableData& b)
{
    if (a.patches && b.patches)
        return "their patches share no id and differ in number (" + std::to_string(a.patches->size()) + " and "
            + std::to_string(b.patches->size()) + ")";
    if (a.samples && b.samples && a.samples->size() != b.samples->size())
        return "their samples differ in number (" + std::to_string(a.samples->size()) + " and "
            + std::to_string(b.samples->size()) + ")";
    // The caller asks for a reason only after nothing paired, so curves on both sides mean here
    // that no ink matched; the same holds for the ramps below.
    if (!a.curves.empty() && !b.curves.empty())
        return "they have no ink in common";
    if (!a.ramps.empty() && !b.ramps.empty())
        return "they have no ramp in common";
    return "they hold no curves or colours of the same sort";
}

} // namespace

QLComparisonOutcome compareDocuments(const QLDocument& a, const QLDocument& b)
{
    const QLComparableData dataA = comparableData(a);
    const QLComparableData dataB = comparableData(b);
    QLComparison comparison {
        .a = { a.name(), std::string(a.caseName()) },
        .b = { b.name(), std::string(b.caseName()) },
        .curves = compareCurves(dataA.curves, dataB.curves),
        .colors = compareColors(dataA, dataB),
    };
    if (dataA.wedge && dataB.wedge)
        comparison.wedge = compareWedges(*dataA.wedge, *dataB.wedge);
    // The curve list also holds inks found in only one file, so a filled list proves no match; it
    // takes at least one curve without onlyIn.
    const bool curvePaired = std::any_of(comparison.curves.begin(), comparison.curves.end(),
        [](const QLCurveComparison& curve) { return !curve.onlyIn; });
    if (!curvePaired && comparison.colors.empty() && !comparison.wedge)
        return { std::nullopt, refusalReason(dataA, dataB) };
    return { std::move(comparison), {} };
}
