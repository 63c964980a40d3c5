#pragma once

#include "platform/graphics/Appearance.h"

#include <optional>
#include <string>

// What the desktop says about light and dark, from the places a GTK program
// can read it.
struct DesktopAppearance {
    // The settings portal's org.freedesktop.appearance color-scheme: 0 no
    // preference, 1 prefer dark, 2 prefer light; absent without a portal.
    std::optional<unsigned> portalColorScheme;
    // GtkSettings gtk-application-prefer-dark-theme.
    bool preferDarkTheme = false;
    // GtkSettings gtk-theme-name, such as "Adwaita-dark".
    std::string themeName;

    bool operator==(const DesktopAppearance&) const = default;
};

// The portal's stated preference wins; without one, either GTK setting that
// asks for dark does.
platform::Appearance::Mode appearanceModeFor(const DesktopAppearance& desktop);
