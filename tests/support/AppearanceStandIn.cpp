// Semantic colours for tests built before the platform's own appearance is
// in the tree; compiled only while src/platform/graphics/Appearance.cpp is
// missing. Every role gets its own colour, so that a recording tells roles
// apart; tests compare with context.resolve(role), never with these numbers.

#include "platform/graphics/Appearance.h"

namespace platform {

const Appearance& Appearance::light()
{
    static const Appearance appearance(Mode::light);
    return appearance;
}

const Appearance& Appearance::dark()
{
    static const Appearance appearance(Mode::dark);
    return appearance;
}

const Appearance& Appearance::forMode(Mode mode)
{
    return mode == Mode::light ? light() : dark();
}

Color Appearance::color(SemanticColor role) const
{
    const double shade = (static_cast<double>(role) + 1) / 16;
    return { shade, m_mode == Mode::light ? 0.25 : 0.75, 1 - shade, 1 };
}

} // namespace platform
