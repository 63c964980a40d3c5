/*
 * Checks how the desktop's settings are turned into light or dark mode, one table row per
 * situation. The rows also fix which source wins: the GTK theme variable, then a portal value of 1
 * or 2, then GTK's own settings.
 */
#include "DesktopAppearance.h"

#include <gtest/gtest.h>

namespace {

using Mode = platform::Appearance::Mode;

struct AppearanceCase {
    const char* name;
    DesktopAppearance desktop;
    Mode expected;
};

void PrintTo(const AppearanceCase& c, std::ostream* os) { *os << c.name; }

class DesktopAppearanceMode : public testing::TestWithParam<AppearanceCase> { };

TEST_P(DesktopAppearanceMode, followsThePreference)
{
    EXPECT_EQ(appearanceModeFor(GetParam().desktop), GetParam().expected);
}

// An empty optional means that no portal answered, which is not the same as the answer 0.
constexpr std::optional<unsigned> noPortal;

// A theme counts as dark by its ending, "-dark" or ":dark" in any case, so "Arc-Dark" is dark and
// "Darkly-Blue" is not. Rows with three values leave the theme variable at its default.
const AppearanceCase appearanceCases[] = {
    { "nothing_said", { noPortal, false, "" }, Mode::light },
    { "gtk_prefers_dark", { noPortal, true, "Adwaita" }, Mode::dark },
    { "dark_theme_variant", { noPortal, false, "Adwaita-dark" }, Mode::dark },
    { "dark_variant_by_gtk_theme", { noPortal, false, "Adwaita:dark" }, Mode::dark },
    { "dark_in_capitals", { noPortal, false, "Arc-Dark" }, Mode::dark },
    { "theme_with_dark_inside_its_name", { noPortal, false, "Darkly-Blue" }, Mode::light },
    { "portal_prefers_dark", { 1u, false, "Adwaita" }, Mode::dark },
    { "portal_prefers_light_over_gtk", { 2u, true, "Adwaita-dark" }, Mode::light },
    { "portal_without_preference_leaves_gtk", { 0u, false, "Adwaita-dark" }, Mode::dark },
    { "portal_value_unknown", { 7u, false, "" }, Mode::light },
    { "gtk_theme_variable_dark", { noPortal, false, "Adwaita", "Adwaita:dark" }, Mode::dark },
    { "gtk_theme_variable_over_portal", { 2u, false, "Adwaita", "Adwaita:dark" }, Mode::dark },
    { "gtk_theme_variable_light_over_settings", { 1u, true, "Adwaita-dark", "Adwaita" }, Mode::light },
};

INSTANTIATE_TEST_SUITE_P(Viewer, DesktopAppearanceMode, testing::ValuesIn(appearanceCases),
    [](const testing::TestParamInfo<AppearanceCase>& info) { return std::string(info.param.name); });

} // namespace
