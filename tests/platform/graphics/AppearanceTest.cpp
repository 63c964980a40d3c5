/*
 * Checks the colours that the light and dark appearances give for a table of semantic roles. Each
 * row holds the expected colour for both modes, and the parameterized test resolves the role in
 * each and compares channel by channel. The dark one is also fetched by its mode value, so both
 * ways of getting it must agree.
 */
#include "platform/graphics/Appearance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// Reference values: the desktop's published light and dark defaults
// (labels as black or white at falling alphas; grounds and accents as sRGB
// hex). Channels are compared to 1/255, the precision they are given in.
struct AppearanceCase {
    const char* name;
    SemanticColor role;
    Color light;
    Color dark;
};

// Splits 0xRRGGBB into channels from 0 to 1: 0x007AFF gives red 0, green 122/255 and blue 1. Alpha
// is not part of the number and defaults to opaque.
constexpr Color hex(int value, double alpha = 1)
{
    return { ((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, alpha };
}

const AppearanceCase appearanceCases[] = {
    { "label", SemanticColor::label, { 0, 0, 0, 0.85 }, { 1, 1, 1, 0.85 } },
    { "secondaryLabel", SemanticColor::secondaryLabel, { 0, 0, 0, 0.5 }, { 1, 1, 1, 0.55 } },
    { "tertiaryLabel", SemanticColor::tertiaryLabel, { 0, 0, 0, 0.26 }, { 1, 1, 1, 0.25 } },
    { "quaternaryLabel", SemanticColor::quaternaryLabel, { 0, 0, 0, 0.1 }, { 1, 1, 1, 0.1 } },
    { "separator", SemanticColor::separator, { 0, 0, 0, 0.1 }, { 1, 1, 1, 0.1 } },
    { "textBackground", SemanticColor::textBackground, hex(0xFFFFFF), hex(0x1E1E1E) },
    { "systemGray", SemanticColor::systemGray, hex(0x8E8E93), hex(0x98989D) },
    { "controlAccent", SemanticColor::controlAccent, hex(0x007AFF), hex(0x0A84FF) },
    { "clear", SemanticColor::clear, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
    { "windowBackground", SemanticColor::windowBackground, hex(0xECECEC), hex(0x323232) },
};

void expectNear(Color actual, Color expected)
{
    // Half of one 8-bit step, so rounding passes but a channel that is a whole step off, 1/255,
    // fails.
    constexpr double tolerance = 0.5 / 255;
    EXPECT_NEAR(actual.red, expected.red, tolerance);
    EXPECT_NEAR(actual.green, expected.green, tolerance);
    EXPECT_NEAR(actual.blue, expected.blue, tolerance);
    EXPECT_NEAR(actual.alpha, expected.alpha, tolerance);
}

class AppearanceResolves : public ::testing::TestWithParam<AppearanceCase> { };

TEST_P(AppearanceResolves, lightAndDark)
{
    const AppearanceCase& testCase = GetParam();
    expectNear(Appearance::light().color(testCase.role), testCase.light);
    expectNear(Appearance::dark().color(testCase.role), testCase.dark);
    expectNear(Appearance::forMode(Appearance::Mode::dark).color(testCase.role), testCase.dark);
}

// The row's name becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Roles, AppearanceResolves, ::testing::ValuesIn(appearanceCases),
    [](const ::testing::TestParamInfo<AppearanceCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform
