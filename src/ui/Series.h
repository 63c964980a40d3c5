#pragma once

#include "ui/CurveGraphView.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One series per curve, in curve order; curves are on the 16-bit scale (65535
// is full ink) and pair with `names` by position. Names beyond the curves are
// ignored.
std::vector<QLCurveGraphView::Series> makeSeries(
    std::span<const std::vector<double>> curves, std::span<const std::string> names);

// Curves of one graph that share a colour (MK and PK, names the palette does
// not know) are told apart by their lines: in series order the first of a
// colour stays solid, the next are dashed, dotted, dash-dotted and long-dashed,
// and then the patterns start again. makeSeries does this.
void patternSharedColors(std::span<QLCurveGraphView::Series> series);

// The series of curve number `index`. A non-empty name gives its palette
// colour and its legend text; an empty name gives the fallback colour of the
// position and an empty legend text; no name at all gives the fallback colour
// and no legend text.
QLCurveGraphView::Series makeSeriesEntry(
    size_t index, std::span<const double> curve, std::span<const std::string> names);

// The legend text of a channel name: its normalised form, upper-cased
// ("Light Black" gives "LIGHTBLACK").
std::string seriesDisplayName(std::string_view name);
