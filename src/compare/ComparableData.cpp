/*
 * Reduces a loaded document of any kind to the parts that can be set against another document's:
 * named curves, named ramps, Lab samples and measured patches. comparableData starts from a fresh
 * result and lets the overload for the document's kind fill in what that kind has, leaving the
 * rest untouched. Curves are converted into new percent arrays, while Lab values and patches are
 * passed on as spans into the document, so the document must outlive the result.
 */
#include "compare/ComparableData.h"

#include "measurement/analyseWedge.h"
#include "model/normalizeCurveToPercent.h"
#include "quad/normalizeInkName.h"

#include <algorithm>

namespace {

// The name of a kind's only ramp, and of a correction curve.
constexpr const char* singleRampName = "ramp";
constexpr const char* correctionName = "Correction";

// Ink curves are on the 16-bit scale: 65535 is full ink, 100 on the graph.
constexpr double sixteenBitPerPercent = 655.35;

void addInkCurves(std::vector<QLNamedCurve>& out, std::span<const QLCurve> curves,
    std::span<const std::string> names)
{
    // Lists of different length are cut to the shorter, so curves beyond the last name are left
    // out.
    const size_t count = std::min(curves.size(), names.size());
    for (size_t i = 0; i < count; ++i) {
        // A curve without a name has no ink to be matched by.
        if (curves[i].size() < 2 || normalizeInkName(names[i]).empty())
            continue;
        // Rescales into a new array, leaving the document's curve as it is: 32767.5 becomes 50.
        QLCurve percent(curves[i].size());
        std::transform(curves[i].begin(), curves[i].end(), percent.begin(),
            [](double value) { return value / sixteenBitPerPercent; });
        out.push_back({ names[i], std::move(percent) });
    }
}

void addCorrectionCurve(std::vector<QLNamedCurve>& out, const std::optional<QLCurve>& curve)
{
    // Absent, empty and one-point curves add nothing.
    if (curve && curve->size() >= 2)
        out.push_back({ correctionName, normalizeCurveToPercent(*curve) });
}

void addRamp(std::vector<QLNamedRamp>& out, std::string name, std::span<const QLLab> labs)
{
    if (!labs.empty())
        out.push_back({ std::move(name), labs });
}

// Holds a reference, so its const call operators can still write into the caller's result;
// std::visit needs an overload for each kind, so a new kind without one does not compile.
struct Extract {
    QLComparableData& data;

    void operator()(const QLDocument::KvrV1& document) const
    {
        for (const auto& component : document.components)
            addRamp(data.ramps, component.name, component.ramp);
    }
    void operator()(const QLDocument::KvrV3& document) const { data.samples = std::span<const QLLab>(document.labs); }
    void operator()(const QLDocument::Kvrc& document) const
    {
        addInkCurves(data.curves, document.curves, document.channelNames);
        addRamp(data.ramps, singleRampName, document.ramp);
    }
    void operator()(const QLDocument::Quad& document) const
    {
        addInkCurves(data.curves, document.file.curves, document.file.inkNames);
    }
    void operator()(const QLDocument::Vlp& document) const
    {
        addCorrectionCurve(data.curves, document.correctionCurve);
        addRamp(data.ramps, singleRampName, document.softProof);
    }
    void operator()(const QLDocument::Vrx& document) const
    {
        addInkCurves(data.curves, document.curves, document.channelNames);
        // The preview shows the correction curve only in place of ink curves.
        if (document.curves.empty())
            addCorrectionCurve(data.curves, document.correctionCurve);
        addRamp(data.ramps, singleRampName, document.ramp);
    }
    void operator()(const QLDocument::Measurement& document) const
    {
        data.patches = std::span<const QLMeasurementPatch>(document.file.patches);
        data.wedge = analyseWedge(document.file);
    }
};

} // namespace

QLComparableData comparableData(const QLDocument& document)
{
    QLComparableData data;
    std::visit(Extract { data }, document.content);
    return data;
}
