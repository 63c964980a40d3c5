#pragma once

#include "platform/graphics/Color.h"

namespace platform {

// The colours whose values follow the light or dark appearance; resolved when
// drawing, never stored by views.
enum class SemanticColor {
    label,
    secondaryLabel,
    tertiaryLabel,
    quaternaryLabel,
    separator,
    textBackground,
    systemGray,
    controlAccent,
    clear,
    windowBackground,
};

class Appearance {
public:
    enum class Mode { light, dark };

    static const Appearance& light();
    static const Appearance& dark();
    static const Appearance& forMode(Mode mode);

    // The appearance the application shows in now, for code that must fix a
    // semantic colour to a value ahead of drawing. The host sets it; light
    // until then.
    static const Appearance& current();
    static void setCurrent(Mode mode);

    Mode mode() const { return m_mode; }
    Color color(SemanticColor role) const;

private:
    explicit Appearance(Mode mode)
        : m_mode(mode)
    {
    }

    Mode m_mode;
};

} // namespace platform
