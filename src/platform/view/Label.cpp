/*
 * Measures a line of text for layout with the free text functions, then cuts and draws it with the
 * context's own measurements.
 */
#include "platform/view/Label.h"

#include "platform/graphics/TextMeasure.h"

#include <cmath>

namespace platform {

Label::Label(std::string text, Font font, SemanticColor color)
    : m_text(std::move(text))
    , m_font(font)
    , m_color(color)
{
    setVerticalHuggingPriority(hugging::required);
}

// Rounded up so that a label given this width is no narrower than its measured text.
double Label::fittingWidth() const { return std::ceil(measureText(m_text, m_font).width); }

// Whole points, as the desktop rounds a label's intrinsic size.
double Label::contentFittingHeight(double) const { return std::ceil(lineHeight(m_font)); }

// Required hugging only stops growth; a short stack may still squeeze a label to nothing.
double Label::contentMinimumHeight(double) const { return 0; }

void Label::draw(GraphicsContext& context)
{
    const std::string shown = truncateTail(m_text, bounds().width(),
        [&](std::string_view candidate) { return context.measureText(candidate, m_font).width; });
    if (!shown.empty())
        context.drawText(shown, { 0, 0 }, m_font, context.resolve(m_color));
}

} // namespace platform
