#include "ui/Series.h"

#include "color/InkPalette.h"
#include "platform/text/Text.h"
#include "quad/normalizeInkName.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// 65535 / 100: from the 16-bit ink scale to percent.
constexpr double sixteenBitPerPercent = 655.35;

} // namespace

std::vector<QLCurveGraphView::Series> makeSeries(
    std::span<const std::vector<double>> curves, std::span<const std::string> names)
{
    std::vector<QLCurveGraphView::Series> series;
    series.reserve(curves.size());
    for (size_t i = 0; i < curves.size(); ++i)
        series.push_back(makeSeriesEntry(i, curves[i], names));
    patternSharedColors(series);
    return series;
}

void patternSharedColors(std::span<QLCurveGraphView::Series> series)
{
    using enum QLCurveGraphView::LinePattern;
    constexpr std::array patterns { solid, dashed, dotted, dashDotted, longDashed };
    // How many curves of each colour came before; a graph has few colours.
    std::vector<std::pair<platform::Color, size_t>> seen;
    for (auto& entry : series) {
        auto found = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == entry.color; });
        if (found == seen.end())
            found = seen.insert(seen.end(), { entry.color, 0 });
        entry.pattern = patterns[found->second++ % patterns.size()];
    }
}

QLCurveGraphView::Series makeSeriesEntry(size_t index, std::span<const double> curve, std::span<const std::string> names)
{
    QLCurveGraphView::Series entry;
    if (index < names.size() && !names[index].empty()) {
        // The palette gets the name as the file spells it; it normalises it itself.
        entry.color = inkColor(names[index]);
        entry.name = seriesDisplayName(names[index]);
    } else {
        entry.color = fallbackInkColor(index);
        // An empty name stays an empty legend text, distinct from none.
        if (index < names.size())
            entry.name = std::string();
    }
    entry.values.reserve(curve.size());
    for (const double value : curve)
        entry.values.push_back(value / sixteenBitPerPercent);
    return entry;
}

std::string seriesDisplayName(std::string_view name)
{
    return platform::text::uppercased(normalizeInkName(name));
}
