#include "ui/ColorRampView.h"

#include "color/labToDisplayColor.h"
#include "platform/graphics/GraphicsContext.h"

namespace {

constexpr double cornerRadius = 4;
constexpr double borderWidth = 1;

// Stops spread evenly from the first sample at 0 to the last at 1; needs at
// least two colours.
std::vector<platform::GradientStop> evenlySpacedStops(const std::vector<platform::Color>& colors)
{
    std::vector<platform::GradientStop> stops;
    stops.reserve(colors.size());
    const double last = static_cast<double>(colors.size() - 1);
    for (size_t i = 0; i < colors.size(); ++i)
        stops.push_back({ static_cast<double>(i) / last, colors[i] });
    return stops;
}

} // namespace

void QLColorRampView::drawInBounds(platform::GraphicsContext& context, platform::Rect bounds) const
{
    // Inset by half the border so that the 1 pt stroke stays inside the bounds.
    const platform::Path outline = platform::Path::roundedRect(bounds.insetBy(0.5, 0.5), cornerRadius);

    context.save();
    context.clip(outline);

    std::vector<platform::Color> colors;
    colors.reserve(m_labs.size());
    for (const QLLab& lab : m_labs)
        colors.push_back(labToDisplayColor(lab.L, lab.a, lab.b, 1.0));

    if (colors.size() >= 2) {
        context.drawLinearGradient(evenlySpacedStops(colors), { bounds.minX(), bounds.midY() },
            { bounds.maxX(), bounds.midY() });
    } else if (colors.size() == 1) {
        context.fillRect(bounds, colors.front());
    } else {
        context.fillRect(bounds, context.resolve(platform::SemanticColor::quaternaryLabel));
    }

    context.restore();
    context.stroke(outline, context.resolve(platform::SemanticColor::separator), { .lineWidth = borderWidth });
}
