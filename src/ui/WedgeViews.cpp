/*
 * Draws a wedge's graphs and its strip of colour cells, finds the read-out that belongs to a
 * point, and divides a panel among three graphs. A graph is painted from back to front: ground,
 * grid, zero line, frame, notes, data lines, then the mark and the key. The places of the texts
 * are settled before any of them is painted, with the mark first in rank. Drawing and hit testing
 * start from the same rectangles, so what is read out matches what is seen. In a graph y runs
 * upwards, with minY at the bottom.
 */
#include "ui/WedgeViews.h"

#include "platform/text/CFormat.h"
#include "color/Contrast.h"
#include "color/labToDisplayColor.h"
#include "platform/graphics/GraphicsContext.h"
#include "ui/CurveGraphView.h"
#include "ui/GraphStyle.h"
#include "ui/Readout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::Color;
using platform::GraphicsContext;
using platform::Path;
using platform::Point;
using platform::Rect;
using platform::SemanticColor;
using platform::Size;

namespace {

constexpr double dotRadius = 2.2;
// Dots closer than this would merge into a thick line.
constexpr double closestDots = 5;
constexpr double markRadius = 4.5;
constexpr double closestLabels = 12;
// Lines must stand out from the plot by the contrast WCAG 2 asks of
// graphics; the a* and b* colours are toned until they do.
constexpr double lineContrast = 3;
constexpr double stripHeight = 22;
constexpr double graphGap = 14;
// Wider than this over the height, the largest graph goes beside the others.
constexpr double sideBySideAspect = 1.25;
constexpr double largestShare = 0.5;
constexpr double smallestPanel = 100;

const platform::Font titleFont { .size = 10, .weight = platform::FontWeight::medium };
const platform::Font markFont { .size = 9, .weight = platform::FontWeight::semibold, .tabularDigits = true };
const std::vector<double> dashes { 6, 3 };

// The direction each of a* and b* grows: magenta and yellow.
constexpr Color aStarHue { 0.85, 0.1, 0.55 };
constexpr Color bStarHue { 0.95, 0.75, 0.0 };

// Colours are worked out at each draw from the context, so a change of appearance needs no update
// of the plot data.
Color resolveInk(const GraphicsContext& context, const QLToneLine& line)
{
    const Color background = context.resolve(SemanticColor::textBackground);
    Color color;
    switch (line.ink) {
    case QLToneInk::label: color = context.resolve(SemanticColor::label); break;
    case QLToneInk::reference: color = context.resolve(SemanticColor::secondaryLabel); break;
    case QLToneInk::aStar: color = toneWithContrast(aStarHue, background, lineContrast); break;
    case QLToneInk::bStar: color = toneWithContrast(bStarHue, background, lineContrast); break;
    }
    if (line.lighter)
        color.alpha *= graphStyle::lighterAlpha;
    return color;
}

// From (tone, value) to the plot: tone 0 to 100 across, the scale up;
// values beyond the scale run along its edge.
Point toPlot(Point value, const QLValueScale& scale, Rect plot)
{
    const double span = scale.maximum - scale.minimum;
    // On a scale of -5 to 5 a value of 2.5 gives 0.75 and lands three quarters up; 9 is held to 5
    // and lands on the top edge. A scale without span puts its values in the middle. NaN passes
    // through std::clamp, so points from the data have to be checked with isFinite first.
    const double fraction = span > 0 ? (std::clamp(value.y, scale.minimum, scale.maximum) - scale.minimum) / span : 0.5;
    return { plot.minX() + std::clamp(value.x, 0.0, 100.0) / 100 * plot.width(), plot.minY() + fraction * plot.height() };
}

bool isFinite(Point point) { return std::isfinite(point.x) && std::isfinite(point.y); }

std::string scaleLabel(double value, const QLValueScale& scale)
{
    // Signs are shown only on a scale that reaches below zero: +2, 0 and −2 there, but plain 25 on
    // the L* scale.
    std::string label = scale.minimum < 0 && value != 0 ? platform::text::cFormatted("%+g", value)
                                                        : platform::text::cFormatted("%g", value);
    if (label.front() == '-')
        label.replace(0, 1, "\u2212");
    return label;
}

void strokeLine(GraphicsContext& context, Point from, Point to, Color color, double width)
{
    Path path;
    path.moveTo(from);
    path.lineTo(to);
    context.stroke(path, color, { .lineWidth = width });
}

// Every 10 % of tone across, major at 0, 50 and 100; labelled every 25.
void drawToneGrid(GraphicsContext& context, Rect plot, bool withLabels)
{
    const Color major = context.resolve(SemanticColor::tertiaryLabel);
    const Color minor = context.resolve(SemanticColor::quaternaryLabel);
    const Color labelColor = context.resolve(SemanticColor::secondaryLabel);
    for (int tone = 0; tone <= 100; tone += 10) {
        // The 100.0 matters: dividing two integers would put every line short of 100 at the left
        // edge.
        const double x = plot.minX() + tone / 100.0 * plot.width();
        strokeLine(context, { x, plot.minY() }, { x, plot.maxY() }, tone % 50 == 0 ? major : minor, 0.5);
        if (!withLabels || tone % 25 != 0)
            continue;
        const std::string label = std::to_string(tone);
        const Size size = context.measureText(label, graphStyle::axisFont);
        context.drawText(label, { x - size.width / 2, plot.minY() - size.height - 2 }, graphStyle::axisFont, labelColor);
    }
}

// Values on a multiple of `step`, within the scale.
template<typename Each>
void forEachMultiple(const QLValueScale& scale, double step, Each each)
{
    if (!(step > 0) || !(scale.maximum > scale.minimum))
        return;
    // The tolerance keeps a line on the edge when the division comes out a hair off a whole
    // number. For -2 to 2 in steps of 0.5 the indices run from -4 to 4; multiplying the index,
    // instead of adding up steps, gathers no error.
    const auto first = static_cast<long>(std::ceil(scale.minimum / step - 1e-9));
    const auto last = static_cast<long>(std::floor(scale.maximum / step + 1e-9));
    for (long i = first; i <= last; ++i)
        each(static_cast<double>(i) * step);
}

void drawValueGrid(GraphicsContext& context, Rect plot, const QLValueScale& scale, bool withLabels)
{
    const Color major = context.resolve(SemanticColor::tertiaryLabel);
    const Color minor = context.resolve(SemanticColor::quaternaryLabel);
    const Color labelColor = context.resolve(SemanticColor::secondaryLabel);
    // Goes by the scale's own label step, so major lines stay where they are when the labels are
    // thinned out below.
    const auto isLabelled = [&](double value) {
        const double steps = value / scale.labelStep;
        return std::abs(steps - std::round(steps)) < 1e-6;
    };
    forEachMultiple(scale, scale.gridStep, [&](double value) {
        const double y = toPlot({ 0, value }, scale, plot).y;
        strokeLine(context, { plot.minX(), y }, { plot.maxX(), y }, isLabelled(value) ? major : minor, 0.5);
    });
    if (!withLabels)
        return;
    // Labels closer than a line of text apart would run into each other:
    // every other one, or every fourth, then.
    double labelStep = scale.labelStep;
    const double span = scale.maximum - scale.minimum;
    // With a span of 100, a height of 40 and labels every 25, neighbours are 10 apart, so the step
    // doubles to 50 and they are 20 apart. Stopping once the step reaches the span ends the loop
    // even for a plot without height.
    while (span > 0 && labelStep < span && labelStep / span * plot.height() < closestLabels)
        labelStep *= 2;
    forEachMultiple(scale, labelStep, [&](double value) {
        const double y = toPlot({ 0, value }, scale, plot).y;
        const std::string label = scaleLabel(value, scale);
        const Size size = context.measureText(label, graphStyle::axisFont);
        context.drawText(label, { plot.minX() - size.width - 4, y - size.height / 2 }, graphStyle::axisFont, labelColor);
    });
}

// The smallest distance across between neighbouring points.
double closestSpacing(const std::vector<Point>& points, Rect plot)
{
    // Fewer than two points leave this infinite, so a lone point passes the spacing test in
    // drawLine and gets its dot.
    double closest = INFINITY;
    for (std::size_t i = 1; i < points.size(); ++i)
        closest = std::min(closest, std::abs(points[i].x - points[i - 1].x) / 100 * plot.width());
    return closest;
}

void drawLine(GraphicsContext& context, const QLToneLine& line, const QLValueScale& scale, Rect plot)
{
    const Color color = resolveInk(context, line);
    Path path;
    // Tells whether the path has a point to continue from. A non-finite value clears it, and the
    // next finite one starts a new piece, which leaves a gap instead of a bridge over missing
    // data.
    bool running = false;
    for (const Point& value : line.points) {
        if (!isFinite(value)) {
            running = false;
            continue;
        }
        const Point point = toPlot(value, scale, plot);
        if (running)
            path.lineTo(point);
        else
            path.moveTo(point);
        running = true;
    }
    context.stroke(path, color,
        { .lineWidth = graphStyle::curveLineWidth, .join = platform::LineJoin::round, .dashes = line.dashed ? dashes : std::vector<double> {} });
    // The closest pair decides for the whole line: in a plot 300 wide, steps 1 % apart lie 3 apart
    // and no dots are drawn, while at 2 % they lie 6 apart and the dots appear.
    if (!line.dots || closestSpacing(line.points, plot) < closestDots)
        return;
    for (const Point& value : line.points) {
        if (!isFinite(value))
            continue;
        const Point point = toPlot(value, scale, plot);
        context.fill(Path::ellipse({ point.x - dotRadius, point.y - dotRadius, 2 * dotRadius, 2 * dotRadius }), color);
    }
}

// Text on a backing of the plot's colour, so that it reads over any line.
void drawBackedText(GraphicsContext& context, const std::string& text, Point origin, const platform::Font& font, Color color)
{
    const Size size = context.measureText(text, font);
    Color backing = context.resolve(SemanticColor::textBackground);
    backing.alpha *= 0.85;
    context.fill(Path::roundedRect({ origin.x - 2, origin.y - 1, size.width + 4, size.height + 2 }, 2), backing);
    context.drawText(text, origin, font, color);
}

bool overlaps(Rect a, Rect b)
{
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool overlapsAny(Rect rect, std::initializer_list<std::optional<Rect>> others)
{
    return std::any_of(others.begin(), others.end(), [&](const auto& other) { return other && overlaps(rect, *other); });
}

// The figures of the mark: beyond the point away from zero, or on the near
// side where the edge leaves no room; always inside the plot.
std::optional<Rect> markTextRect(GraphicsContext& context, const QLToneMark& mark, const QLValueScale& scale, Rect plot)
{
    if (!isFinite(mark.at))
        return std::nullopt;
    const Point center = toPlot(mark.at, scale, plot);
    const Size size = context.measureText(mark.text, markFont);
    // As y grows upwards, `below` has to subtract the text's height as well. A mark at -3 asks for
    // the place below its ring, and takes the one above when the text would come within 2 of the
    // bottom.
    const double below = center.y - markRadius - 3 - size.height;
    const double above = center.y + markRadius + 3;
    double y = mark.at.y < 0 ? below : above;
    if (y < plot.minY() + 2 || y + size.height > plot.maxY() - 2)
        y = mark.at.y < 0 ? above : below;
    // std::clamp needs an upper bound that is not under the lower one; the inner std::max sees to
    // that in a plot narrower than the text.
    const double x = std::clamp(center.x - size.width / 2, plot.minX() + 3, std::max(plot.minX() + 3, plot.maxX() - size.width - 3));
    y = std::clamp(y, plot.minY() + 2, std::max(plot.minY() + 2, plot.maxY() - size.height - 2));
    return Rect { x, y, size.width, size.height };
}

void drawMark(GraphicsContext& context, const QLToneMark& mark, const QLValueScale& scale, Rect plot)
{
    // Worked out again from the same inputs as in draw(), so the text lands in the very rectangle
    // that the key and the notes were kept clear of.
    const auto text = markTextRect(context, mark, scale, plot);
    if (!text)
        return;
    const Color color = context.resolve(SemanticColor::label);
    const Point center = toPlot(mark.at, scale, plot);
    context.stroke(Path::ellipse({ center.x - markRadius, center.y - markRadius, 2 * markRadius, 2 * markRadius }), color,
        { .lineWidth = 1.2 });
    drawBackedText(context, mark.text, text->origin, markFont, color);
}

constexpr double swatchLength = 14;
constexpr double keyInset = 8;

// The title, then a swatch and the name of each keyed line, in one row.
double keyWidth(GraphicsContext& context, const QLTonePlot& plot)
{
    // These advances have to match those in drawKey: each keyed line adds 12 + 14 + 4 = 30 and its
    // name. With keys A and B the row is the title plus 60 plus the two names.
    double width = context.measureText(plot.title, titleFont).width;
    for (const auto& line : plot.lines) {
        if (!line.key.empty())
            width += 12 + swatchLength + 4 + context.measureText(line.key, graphStyle::legendFont).width;
    }
    return width;
}

// The whole key row in its corner; where it does not fit, the title alone;
// nothing where not even that fits.
std::optional<Rect> keyRect(GraphicsContext& context, const QLTonePlot& plot, Rect area)
{
    const Size title = context.measureText(plot.title, titleFont);
    const double room = area.width() - 2 * keyInset;
    double width = keyWidth(context, plot);
    // The width of the result also tells drawKey what to draw: the entries appear only if the row
    // has the full width.
    if (width > room)
        width = title.width;
    if (width > room)
        return std::nullopt;
    const double x = plot.keyCorner == QLTonePlot::KeyCorner::topRight ? area.maxX() - keyInset - width : area.minX() + keyInset;
    return Rect { x, area.maxY() - 4 - title.height, width, title.height };
}

void drawKey(GraphicsContext& context, const QLTonePlot& plot, Rect row)
{
    const Size titleSize = context.measureText(plot.title, titleFont);
    drawBackedText(context, plot.title, row.origin, titleFont, context.resolve(SemanticColor::secondaryLabel));
    // A row narrower than the whole key means that keyRect fell back to the title, so the swatches
    // are left out together.
    if (row.width() < keyWidth(context, plot))
        return;
    double x = row.minX() + titleSize.width;
    const double middle = row.midY();
    for (const auto& line : plot.lines) {
        if (line.key.empty())
            continue;
        x += 12;
        Path swatch;
        swatch.moveTo({ x, middle });
        swatch.lineTo({ x + swatchLength, middle });
        context.stroke(swatch, resolveInk(context, line),
            { .lineWidth = graphStyle::curveLineWidth, .dashes = line.dashed ? std::vector<double> { 4, 2 } : std::vector<double> {} });
        x += swatchLength + 4;
        const Size size = context.measureText(line.key, graphStyle::legendFont);
        drawBackedText(context, line.key, { x, middle - size.height / 2 }, graphStyle::legendFont, context.resolve(SemanticColor::label));
        x += size.width;
    }
}

// What a value above and below zero means, in the right corners, under the
// lines so that they hide no data. Each gives way to the key and the mark,
// and to a width where it would take more than half the plot.
void drawNotes(GraphicsContext& context, const QLTonePlot& plot, Rect area, std::optional<Rect> key, std::optional<Rect> mark)
{
    const Color color = context.resolve(SemanticColor::secondaryLabel);
    const auto drawNote = [&](const std::string& note, bool upper) {
        if (note.empty())
            return;
        const Size size = context.measureText(note, graphStyle::axisFont);
        const Rect rect { area.maxX() - 6 - size.width, upper ? area.maxY() - 4 - size.height : area.minY() + 4, size.width,
            size.height };
        // The two notes are judged separately, so one can stay when the other goes. A note that
        // does not fit is left out, not shortened.
        if (size.width <= area.width() / 2 && !overlapsAny(rect, { key, mark }))
            context.drawText(note, rect.origin, graphStyle::axisFont, color);
    };
    drawNote(plot.upperNote, true);
    drawNote(plot.lowerNote, false);
}

std::optional<std::string> readoutText(std::span<const QLToneReadout> readouts, double tone)
{
    if (const auto* readout = nearestReadout(readouts, tone))
        return readout->text;
    return std::nullopt;
}

} // namespace

Rect QLWedgeGraphView::plotRect(Rect bounds) const
{
    // Without labels only half a unit is taken off each side, so that the border of width 1,
    // centred on the edge, stays inside the bounds. draw and readoutAt both rely on this
    // rectangle.
    return m_showsLabels ? QLCurveGraphView::plotRect(bounds) : bounds.insetBy(0.5, 0.5);
}

void QLWedgeGraphView::draw(GraphicsContext& context)
{
    const Rect plot = plotRect(bounds());
    const Path background = Path::roundedRect(plot, graphStyle::plotCornerRadius);
    context.fill(background, context.resolve(SemanticColor::textBackground));
    drawToneGrid(context, plot, m_showsLabels);
    drawValueGrid(context, plot, m_plot.scale, m_showsLabels);
    if (m_plot.zeroLine) {
        const double y = toPlot({ 0, 0 }, m_plot.scale, plot).y;
        strokeLine(context, { plot.minX(), y }, { plot.maxX(), y }, context.resolve(SemanticColor::secondaryLabel), 1);
    }
    context.stroke(background, context.resolve(SemanticColor::separator), { .lineWidth = 1 });

    // The figures of the mark come first; the key and the notes give way.
    std::optional<Rect> mark;
    std::optional<Rect> key;
    // With labels off both rectangles stay empty, and the checks further down then skip the mark
    // and the key.
    if (m_showsLabels) {
        if (m_plot.mark)
            mark = markTextRect(context, *m_plot.mark, m_plot.scale, plot);
        key = keyRect(context, m_plot, plot);
        // The mark's text can reach the key's corner, for instance at a peak near the top.
        // Dropping the key before drawNotes runs lets a note use the freed space.
        if (key && mark && overlaps(*key, *mark))
            key.reset();
        drawNotes(context, m_plot, plot, key, mark);
    }

    // Grown by a dot, so that a line or dot on the edge keeps its full width.
    context.save();
    context.clip(Path::rect(plot.insetBy(-dotRadius, -dotRadius)));
    for (const auto& line : m_plot.lines)
        drawLine(context, line, m_plot.scale, plot);
    // The clip is lifted before the mark is drawn, as its ring reaches 4.5 from the point and
    // would be cut at the edge by a margin of 2.2.
    context.restore();

    if (m_plot.mark && mark)
        drawMark(context, *m_plot.mark, m_plot.scale, plot);
    if (key)
        drawKey(context, m_plot, *key);
}

std::optional<std::string> QLWedgeGraphView::readoutAt(Point point) const
{
    const auto tone = graphInputAt(plotRect(bounds()), point);
    if (!tone)
        return std::nullopt;
    if (!m_readouts)
        return std::nullopt;
    return readoutText(*m_readouts, *tone);
}

QLWedgeStripView::QLWedgeStripView()
{
    setFixedHeight(stripHeight);
}

// Only stores the data: the caller asks for the redraw. Read-outs are matched to cells by index,
// so the two lists have to follow the same order.
void QLWedgeStripView::setSteps(std::vector<QLLab> labs, QLSharedReadouts readouts)
{
    m_labs = std::move(labs);
    m_readouts = std::move(readouts);
}

Rect QLWedgeStripView::cellRect(Rect bounds, std::size_t index) const
{
    // Counting at least one cell avoids a division by zero for an empty strip. A gap comes off the
    // cell's right side, so 200 across 10 steps gives cells 19 wide, starting every 20.
    const double width = bounds.width() / static_cast<double>(std::max<std::size_t>(m_labs.size(), 1));
    // A hairline between cells wide enough to spare it shows the steps.
    const double gap = width >= 6 ? 1 : 0;
    return { bounds.minX() + static_cast<double>(index) * width, bounds.minY(), width - gap, bounds.height() };
}

void QLWedgeStripView::draw(GraphicsContext& context)
{
    for (std::size_t i = 0; i < m_labs.size(); ++i) {
        const QLLab& lab = m_labs[i];
        context.fillRect(cellRect(bounds(), i), labToDisplayColor(lab.L, lab.a, lab.b, 1.0));
    }
}

std::optional<std::string> QLWedgeStripView::readoutAt(Point point) const
{
    const Rect area = bounds();
    if (m_labs.empty() || !area.contains(point) || !(area.width() > 0))
        return std::nullopt;
    // The share of the width times the number of cells, cut down to a whole number: in a strip 200
    // wide with 10 steps, 130 gives cell 6. The minimum holds a point on the far right edge to the
    // last cell.
    const auto index = std::min(static_cast<std::size_t>((point.x - area.minX()) / area.width() * static_cast<double>(m_labs.size())),
        m_labs.size() - 1);
    if (!m_readouts || index >= m_readouts->size())
        return std::nullopt;
    return (*m_readouts)[index].text;
}

std::vector<Rect> QLWedgeGraphsView::graphFrames(Size size)
{
    const double width = std::max(0.0, size.width);
    const double height = std::max(0.0, size.height);
    // A panel of 514 by 400 passes, as 400 × 1.25 is 500: the first graph gets 250 by 400, the
    // other two 250 by 193 each, starting at x 264. The std::max calls keep sizes from going
    // negative in a panel smaller than the gaps.
    if (width >= height * sideBySideAspect) {
        const double left = std::max(0.0, (width - graphGap) * largestShare);
        const double right = std::max(0.0, width - left - graphGap);
        const double half = std::max(0.0, (height - graphGap) / 2);
        return { { 0, 0, left, height }, { left + graphGap, 0, right, half },
            { left + graphGap, half + graphGap, right, half } };
    }
    // When stacked, two gaps come off before the height is shared out 40, 30 and 30 %. A height of
    // 328 leaves 300: graphs of 120, 90 and 90, at y 0, 134 and 238.
    const double shared = std::max(0.0, height - 2 * graphGap);
    const double first = shared * 0.4;
    const double other = shared * 0.3;
    return { { 0, 0, width, first }, { 0, first + graphGap, width, other },
        { 0, first + other + 2 * graphGap, width, other } };
}

void QLWedgeGraphsView::layoutChildren()
{
    // Frames go to children by position, so the order in which the graphs were added decides which
    // gets the largest. A child beyond the third keeps the frame it has.
    const std::vector<Rect> frames = graphFrames(bounds().size);
    for (std::size_t i = 0; i < children().size() && i < frames.size(); ++i)
        children()[i]->setFrame(frames[i]);
}

// A width of 400 asks for 220. Above the lower bound the width is about 1.8 times the height, so
// at this height the graphs stand side by side.
double QLWedgeGraphsView::contentFittingHeight(double width) const { return std::max(smallestPanel, width * 0.55); }

double QLWedgeGraphsView::contentMinimumHeight(double) const { return smallestPanel; }
