/*
 * Turns a finished comparison into two outputs: a JSON object for programs and a plain text report
 * for people. Neither path works out any differences; both read them from the QLComparison and
 * only choose, order and format. The JSON path hands one JsonWriter from helper to helper, so each
 * helper must write one complete value right after the key its caller wrote. The text path joins
 * strings, measuring the names of a section first so that its columns line up. It also needs the
 * two documents, whose names and summary lines head the report.
 */
#include "CompareReport.h"

#include "platform/text/CFormat.h"
#include "JsonWriter.h"

#include "ui/SummaryLine.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* sideName(QLComparisonSide side) { return side == QLComparisonSide::a ? "a" : "b"; }

void writeDocument(JsonWriter& json, const QLComparison::Document& document)
{
    json.beginObject();
    // The comma operator runs its left side first, so the key is always written before its value.
    // The rest of the JSON code relies on this order too.
    json.key("name"), json.string(document.name);
    json.key("kind"), json.string(document.kind);
    json.endObject();
}

void writeCurve(JsonWriter& json, const QLCurveComparison& curve)
{
    json.beginObject();
    json.key("ink"), json.string(curve.ink);
    // An ink found in one document has nothing to be compared with, so its side is written in
    // place of the three numbers. Readers must test for `onlyIn` before they look for
    // `maxDifference`.
    if (curve.onlyIn) {
        json.key("onlyIn"), json.string(sideName(*curve.onlyIn));
    } else {
        json.key("maxDifference"), json.number(curve.maxDifference);
        json.key("at"), json.number(curve.at);
        json.key("meanAbsoluteDifference"), json.number(curve.meanAbsoluteDifference);
    }
    json.endObject();
}

void writeColors(JsonWriter& json, const QLColorComparison& colors)
{
    json.beginObject();
    json.key("set"), json.string(colors.set);
    // Only the number of differences goes out, not the single values in `deltaE`.
    json.key("pairs"), json.number(static_cast<double>(colors.deltaE.size()));
    json.key("meanDeltaE00"), json.number(colors.meanDeltaE);
    json.key("p95DeltaE00"), json.number(colors.p95DeltaE);
    json.key("maxDeltaE00"), json.number(colors.maxDeltaE);
    json.key("maxAt"), json.number(static_cast<double>(colors.maxAt));
    json.endObject();
}

// printf into a string; the format is always ours, never the file's.
template<typename... Arguments>
std::string formatted(const char* format, Arguments... arguments)
{
    return platform::text::cFormatted(format, arguments...);
}

// Code points of UTF-8 text: near enough to columns for the report.
std::size_t characterCount(const std::string& text)
{
    // Bytes of the form 10xxxxxx continue a character and are not counted, so a two-byte "é"
    // counts as one. The cast keeps the mask working on the plain byte value whether or not char
    // is signed.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string padded(const std::string& text, std::size_t width)
{
    const std::size_t characters = characterCount(text);
    // Text already wider than `width` stays whole. The test also keeps the unsigned subtraction
    // from wrapping round to a huge number of spaces.
    return text + std::string(width > characters ? width - characters : 0, ' ');
}

const char* pairUnit(QLColorComparison::Pairing pairing)
{
    switch (pairing) {
    case QLColorComparison::Pairing::samples:
        return "sample";
    case QLColorComparison::Pairing::stops:
        return "stop";
    case QLColorComparison::Pairing::positions:
        return "position";
    case QLColorComparison::Pairing::patches:
        return "patch";
    }
    // Reached only by a value outside the four cases above.
    return "pair";
}

std::string curveLine(const QLCurveComparison& curve, std::size_t width)
{
    std::string line = "  " + padded(curve.ink, width) + "  ";
    if (curve.onlyIn)
        return line + "only in " + (*curve.onlyIn == QLComparisonSide::a ? "A" : "B") + "\n";
    // The sign is always printed, as the direction of the change matters: 3.456 becomes "+3.46",
    // filled with two spaces to seven characters.
    return line + formatted("%+7.2f at %5.1f %%   mean %.2f\n", curve.maxDifference, curve.at, curve.meanAbsoluteDifference);
}

std::string colorLine(const QLColorComparison& colors, std::size_t width)
{
    const std::size_t pairs = colors.deltaE.size();
    const char* unit = pairUnit(colors.pairing);
    // The unit appears twice, first counted and then naming the place of the maximum: "24 patches
    // … max 2.10 at patch 7". One pair takes no ending, and "patch" alone takes "es".
    return "  " + padded(colors.set, width) + "  "
        + formatted("%zu %s%s   mean %.2f   p95 %.2f   max %.2f at %s %zu\n", pairs, unit,
            pairs == 1 ? "" : colors.pairing == QLColorComparison::Pairing::patches ? "es" : "s",
            colors.meanDeltaE, colors.p95DeltaE, colors.maxDeltaE, unit, colors.maxAt);
}

// The wedge's change as a printer reads it: where B is lighter or darker,
// and which way its tone moved.
std::string wedgeLines(const QLWedgeComparison& wedge)
{
    const char* lightness = wedge.maxDeltaL > 0 ? "  (B lighter)" : wedge.maxDeltaL < 0 ? "  (B darker)" : "";
    // Small shifts get no word: a mean of +0.4 prints just the number, while +0.5 adds "B warmer".
    // The lightness note has no such threshold and follows the sign alone.
    const char* warmth = wedge.meanDeltaB >= 0.5 ? "  (B warmer)" : wedge.meanDeltaB <= -0.5 ? "  (B cooler)" : "";
    return formatted("  largest \u0394L*  %+7.2f at %5.1f %%%s\n", wedge.maxDeltaL, wedge.at, lightness)
        + formatted("  mean \u0394a*     %+7.2f\n", wedge.meanDeltaA)
        + formatted("  mean \u0394b*     %+7.2f%s\n", wedge.meanDeltaB, warmth);
}

template<typename Item, typename Name>
std::size_t widestName(const std::vector<Item>& items, Name name)
{
    std::size_t width = 0;
    for (const auto& item : items)
        width = std::max(width, characterCount(name(item)));
    // The cap keeps one long name from pushing every row far to the right. With names of 5 and 30
    // characters the width is 24; the long one is printed in full and only its own row shifts.
    return std::min<std::size_t>(width, 24);
}

} // namespace

std::string comparisonJson(const QLComparison& comparison)
{
    JsonWriter json;
    json.beginObject();
    json.key("a"), writeDocument(json, comparison.a);
    json.key("b"), writeDocument(json, comparison.b);
    json.key("curves"), json.array(comparison.curves, [&](const QLCurveComparison& curve) { writeCurve(json, curve); });
    json.key("colors"), json.array(comparison.colors, [&](const QLColorComparison& colors) { writeColors(json, colors); });
    // Without a wedge the key is left out altogether, whereas "curves" and "colors" are written
    // even when their lists are empty.
    if (comparison.wedge) {
        json.key("wedge");
        json.beginObject();
        json.key("maxDeltaL"), json.number(comparison.wedge->maxDeltaL);
        json.key("at"), json.number(comparison.wedge->at);
        json.key("meanDeltaA"), json.number(comparison.wedge->meanDeltaA);
        json.key("meanDeltaB"), json.number(comparison.wedge->meanDeltaB);
        json.endObject();
    }
    json.endObject();
    return json.take();
}

std::string comparisonReport(const QLComparison& comparison, const QLDocument& a, const QLDocument& b)
{
    std::string report = "A  " + a.name() + "  \u2014  " + makeSummaryLine(a) + "\n";
    report += "B  " + b.name() + "  \u2014  " + makeSummaryLine(b) + "\n";
    // Each section starts with a line break, which leaves a blank line above its heading, and a
    // section with no data leaves no trace.
    if (!comparison.curves.empty()) {
        report += "\nCurves: largest change B \u2212 A in percentage points, at input, mean absolute change\n";
        const auto width = widestName(comparison.curves, [](const QLCurveComparison& c) { return c.ink; });
        for (const auto& curve : comparison.curves)
            report += curveLine(curve, width);
    }
    if (!comparison.colors.empty()) {
        report += "\nColours: \u0394E00 between A and B\n";
        const auto width = widestName(comparison.colors, [](const QLColorComparison& c) { return c.set; });
        for (const auto& colors : comparison.colors)
            report += colorLine(colors, width);
    }
    if (comparison.wedge) {
        report += "\nWedge: B \u2212 A by tone\n";
        report += wedgeLines(*comparison.wedge);
    }
    return report;
}
