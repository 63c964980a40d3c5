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
    // The GTK_THEME environment variable, such as "Adwaita:dark". When set,
    // GTK draws with that theme whatever the settings say, so it decides.
    std::string themeVariable {};

    bool operator==(const DesktopAppearance&) const = default;
};

// GTK_THEME wins, as it does for GTK's own widgets; then the portal's stated
// preference; without one, either GTK setting that asks for dark does.
platform::Appearance::Mode appearanceModeFor(const DesktopAppearance& desktop);
