/*
 * Draws the card behind a thumbnail and arranges the pictures on it. Both layouts go through the
 * children from the top down at full width, setting each frame before laying out the child, so
 * that its own content follows the new size. One layout gives equal heights up to a limit; the
 * other serves fixed heights first and divides the rest.
 */
#include "ui/ThumbnailViews.h"

#include "platform/graphics/GraphicsContext.h"

#include <algorithm>

using platform::Rect;

namespace {

constexpr double cardCornerRadius = 8;
constexpr double cardBorderWidth = 1;
constexpr double stripGap = 4;
// About the height-to-width ratio of a ramp in the preview.
constexpr double maximumStripShare = 0.22;

} // namespace

void ThumbnailCardView::draw(platform::GraphicsContext& context)
{
    // Inset by half the border so that the stroke stays inside the image.
    const auto outline = platform::Path::roundedRect(
        bounds().insetBy(cardBorderWidth / 2, cardBorderWidth / 2), cardCornerRadius);
    context.fill(outline, context.resolve(platform::SemanticColor::windowBackground));
    context.stroke(outline, context.resolve(platform::SemanticColor::tertiaryLabel), { .lineWidth = cardBorderWidth });
}

void ThumbnailRampStack::layoutChildren()
{
    const auto count = static_cast<double>(children().size());
    // Without this the height below would be divided by zero.
    if (count == 0)
        return;
    const Rect area = bounds();
    // In a 114 point square two strips are 25.08 high, limited by the width; twelve are limited by
    // the height, (114 - 44) / 12, about 5.8.
    const double height = std::min(area.width() * maximumStripShare, (area.height() - stripGap * (count - 1)) / count);
    const double total = height * count + stripGap * (count - 1);
    double y = area.minY() + (area.height() - total) / 2;
    for (const auto& child : children()) {
        child->setFrame({ area.minX(), y, area.width(), height });
        child->layout();
        y += height + stripGap;
    }
}

void ThumbnailColumn::layoutChildren()
{
    const Rect area = bounds();
    double fixed = 0;
    double flexible = 0;
    for (const auto& child : children()) {
        if (child->fixedHeight())
            fixed += *child->fixedHeight();
        else
            flexible += 1;
    }
    // size() is unsigned, so 0 - 1 would wrap to a huge number.
    const double gaps = stripGap * static_cast<double>(children().size() > 0 ? children().size() - 1 : 0);
    // At 114 high, one fixed strip of 14 leaves 96 for a single flexible view. Fixed heights
    // beyond the space give a share of 0, not a negative one.
    const double share = flexible > 0 ? std::max(0.0, area.height() - fixed - gaps) / flexible : 0;
    double y = area.minY();
    for (const auto& child : children()) {
        const double height = child->fixedHeight().value_or(share);
        child->setFrame({ area.minX(), y, area.width(), height });
        child->layout();
        y += height + stripGap;
    }
}
