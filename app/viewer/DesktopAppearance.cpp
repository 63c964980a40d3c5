/*
 * Reduces the gathered desktop values to light or dark by taking the first source that states a
 * preference.
 */
#include "DesktopAppearance.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr unsigned preferDark = 1;
constexpr unsigned preferLight = 2;

// Dark variants of themes are named "<theme>-dark" by convention, or
// "<theme>:dark" where GTK_THEME names a variant.
bool namesDarkTheme(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::string suffix : { "-dark", ":dark" }) {
        // The length test keeps the subtraction from wrapping for short names. "Adwaita-dark" has
        // 12 characters, so its last 5 are compared from position 7.
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}

} // namespace

platform::Appearance::Mode appearanceModeFor(const DesktopAppearance& desktop)
{
    using Mode = platform::Appearance::Mode;
    if (!desktop.themeVariable.empty())
        return namesDarkTheme(desktop.themeVariable) ? Mode::dark : Mode::light;
    // An absent value equals neither constant, so no portal and "no preference" both fall through
    // to GTK's settings.
    if (desktop.portalColorScheme == preferDark)
        return Mode::dark;
    if (desktop.portalColorScheme == preferLight)
        return Mode::light;
    return desktop.preferDarkTheme || namesDarkTheme(desktop.themeName) ? Mode::dark : Mode::light;
}
