// The graphics library declares Appearance; its definition arrives with the
// Cairo context. Until then these weak stand-ins let the scene tests link;
// the library's own (strong) definitions win as soon as they are present.

#include "platform/graphics/Appearance.h"

namespace platform {

[[gnu::weak]] const Appearance& Appearance::light()
{
    static const Appearance appearance(Mode::light);
    return appearance;
}

[[gnu::weak]] const Appearance& Appearance::dark()
{
    static const Appearance appearance(Mode::dark);
    return appearance;
}

[[gnu::weak]] const Appearance& Appearance::forMode(Mode mode) { return mode == Mode::light ? light() : dark(); }

[[gnu::weak]] Color Appearance::color(SemanticColor role) const
{
    switch (role) {
    case SemanticColor::systemGray:
        return m_mode == Mode::light ? Color { 0.557, 0.557, 0.576, 1 } : Color { 0.596, 0.596, 0.616, 1 };
    case SemanticColor::clear:
        return { 0, 0, 0, 0 };
    default:
        return m_mode == Mode::light ? Color { 0, 0, 0, 1 } : Color { 1, 1, 1, 1 };
    }
}

} // namespace platform
