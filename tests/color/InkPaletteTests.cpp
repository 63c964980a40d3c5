/*
 * Pins the colours that ink curves are drawn in, one by ink name and one by plain index. Both sets
 * of tests read the same constants, so a change to a palette colour has to be made here as well,
 * and it then applies to the name table and the cycle together.
 */
#include "color/InkPalette.h"

#include <gtest/gtest.h>

namespace {

using platform::Color;

// Black is also the answer for an empty or unlisted name, so a row that expects black cannot tell
// a match from a miss.
const Color black { 0, 0, 0, 1 };
const Color cyan { 0.1, 1, 1, 1 };
const Color magenta { 1, 0.1, 1, 1 };
const Color yellow { 1, 1, 0, 1 };
const Color lightCyan { 0.6, 1, 1, 1 };
const Color lightBlack { 0.5, 0.5, 0.5, 1 };
const Color lightLightBlack { 0.7, 0.7, 0.7, 1 };
const Color gloss { 0.85, 0.85, 0.85, 1 };

struct Lookup {
    // Becomes the test's suffix, so it must be unique and hold only letters, digits and
    // underscores: the ink "Light Cyan" is listed as Light_Cyan.
    const char* name;
    const char* ink;
    Color expected;
};

class InkColor : public testing::TestWithParam<Lookup> { };

TEST_P(InkColor, LooksUpTheNormalisedName)
{
    EXPECT_EQ(inkColor(GetParam().ink), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, InkColor,
    testing::Values(
        Lookup { "K", "K", black },
        Lookup { "k", "k", black },
        Lookup { "marker_K", "# K curve", black },
        Lookup { "MK", "MK", black },
        Lookup { "PK", "PK", black },
        Lookup { "empty", "", black },
        Lookup { "unknown_LightGray", "LightGray", black },
        Lookup { "unknown_C1", "C1", black },
        Lookup { "spelled_cyan_not_listed", "cyan", black },
        Lookup { "spelled_magenta_not_listed", "magenta", black },
        Lookup { "C", "C", cyan },
        Lookup { "M", "m", magenta },
        Lookup { "Y", "Y", yellow },
        Lookup { "Light_Cyan", "Light Cyan", lightCyan },
        Lookup { "LIGHTCYAN", "LIGHTCYAN", lightCyan },
        Lookup { "marker_LC", "# LC curve", lightCyan },
        Lookup { "LLK", "LLK", lightLightBlack },
        Lookup { "LightLightBlack", "LightLightBlack", lightLightBlack },
        Lookup { "LK", "LK", lightBlack },
        Lookup { "Light_Black", "Light Black", lightBlack },
        Lookup { "GL", "GL", gloss },
        Lookup { "Gloss", "Gloss", gloss },
        Lookup { "orange", "Orange", Color { 1, 0.65, 0, 1 } },
        Lookup { "violet", "V", Color { 0.5, 0, 1, 1 } },
        Lookup { "vrx_group_channel", "Black: 50", black }),
    [](const auto& info) { return std::string(info.param.name); });

// The palette repeats after 14 entries: 13 is the last, 14 wraps to entry 0 and 15 to entry 1.
TEST(FallbackInkColor, CyclesThroughThePaletteInOrder)
{
    EXPECT_EQ(fallbackInkColor(0), black);
    EXPECT_EQ(fallbackInkColor(1), cyan);
    EXPECT_EQ(fallbackInkColor(4), lightCyan);
    EXPECT_EQ(fallbackInkColor(13), gloss);
    EXPECT_EQ(fallbackInkColor(14), black);
    EXPECT_EQ(fallbackInkColor(15), cyan);
}

} // namespace
