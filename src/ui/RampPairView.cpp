#include "ui/RampPairView.h"

#include "platform/text/CFormat.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::GraphicsContext;
using platform::Rect;
using platform::SemanticColor;

namespace {

const platform::Font numberFont { .size = 9, .weight = platform::FontWeight::regular, .tabularDigits = true };
// Room a number needs to stand apart from its neighbours.
constexpr double numberPitch = 26;

std::string deltaEText(double value)
{
    return platform::text::cFormatted("%.1f", value);
}

// The x of pair i of n across `row`: the ends of the ramps for the first and
// the last, the middle for a single pair.
double pairX(Rect row, std::size_t i, std::size_t n)
{
    if (n < 2)
        return row.midX();
    return row.minX() + static_cast<double>(i) / static_cast<double>(n - 1) * row.width();
}

void drawNumbers(GraphicsContext& context, Rect row, const std::vector<double>& deltaE, std::size_t maxAt)
{
    for (std::size_t i = 0; i < deltaE.size(); ++i) {
        const std::string text = deltaEText(deltaE[i]);
        const auto size = context.measureText(text, numberFont);
        const double x = std::clamp(pairX(row, i, deltaE.size()) - size.width / 2, row.minX(), row.maxX() - size.width);
        context.drawText(text, { x, row.midY() - size.height / 2 }, numberFont,
            context.resolve(i == maxAt ? SemanticColor::label : SemanticColor::secondaryLabel));
    }
}

// One thin bar a pair, its height the pair's share of the largest
// difference (at least 1), the largest bar in the label colour.
void drawBars(GraphicsContext& context, Rect row, const std::vector<double>& deltaE, std::size_t maxAt)
{
    if (deltaE.empty())
        return;
    const double largest = std::isfinite(deltaE[maxAt]) ? deltaE[maxAt] : 0;
    const double scale = std::max(largest, 1.0);
    const double pitch = row.width() / static_cast<double>(deltaE.size());
    const double barWidth = std::clamp(pitch / 2, 0.5, 2.0);
    for (std::size_t i = 0; i < deltaE.size(); ++i) {
        if (!(deltaE[i] > 0))
            continue;
        const double height = std::min(deltaE[i], scale) / scale * (row.height() - 4);
        context.fillRect({ pairX(row, i, deltaE.size()) - barWidth / 2, row.midY() - height / 2, barWidth, height },
            context.resolve(i == maxAt ? SemanticColor::label : SemanticColor::tertiaryLabel));
    }
}

} // namespace

QLRampPairView::QLRampPairView() { setFixedHeight(height); }

void QLRampPairView::setColors(const QLColorComparison& colors)
{
    m_rampA.setLabs(colors.a);
    m_rampB.setLabs(colors.b);
    m_deltaE = colors.deltaE;
    m_maxAt = colors.maxAt;
}

void QLRampPairView::draw(GraphicsContext& context)
{
    const Rect area = bounds();
    const Rect top { area.minX(), area.maxY() - stripHeight, area.width(), stripHeight };
    const Rect row { area.minX(), top.minY() - differenceRowHeight, area.width(), differenceRowHeight };
    const Rect bottom { area.minX(), row.minY() - stripHeight, area.width(), stripHeight };
    m_rampA.drawInBounds(context, top);
    m_rampB.drawInBounds(context, bottom);
    if (static_cast<double>(m_deltaE.size()) * numberPitch <= area.width() + numberPitch)
        drawNumbers(context, row, m_deltaE, m_maxAt);
    else
        drawBars(context, row, m_deltaE, m_maxAt);
}
