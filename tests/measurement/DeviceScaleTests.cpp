/*
 * Checks how raw device values turn into tone, the percentage of ink from bare paper at 0 to full
 * at 100. The tests go in the order of the data: a scale is chosen from the RGB values of a file
 * or from the name of a single channel, a scale converts values, and last a whole target is read
 * as text to see both at work in the L* of its patches. A scale pairs the value that counts as
 * full with a sense, which says whether rising values add ink or light.
 */
#include "measurement/DeviceScale.h"
#include "measurement/parseMeasurementFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The patch has no id and its L*a*b* keeps the default, so the cases differ by their device values
// alone.
QLMeasurementPatch rgb(double r, double g, double b)
{
    return { std::nullopt, { r, g, b }, {} };
}

struct RgbScaleCase {
    const char* name;
    std::vector<QLMeasurementPatch> patches;
    double full;
};

class RgbScale : public testing::TestWithParam<RgbScaleCase> { };

// Decided by every RGB value of the file together, never by one patch.
TEST_P(RgbScale, FromTheLargestValueOfTheFile)
{
    // Positions within each patch's device values, in the order rgb() fills them.
    const std::size_t channels[] { 0, 1, 2 };
    const DeviceScale scale = rgbScale(GetParam().patches, channels);
    EXPECT_EQ(scale.full, GetParam().full);
    EXPECT_EQ(scale.sense, DeviceScale::Sense::light);
}

// The full value is one of three steps and not the maximum itself: a largest value of 1.5 gives
// 100, and 101 gives 255. In the last case NaN is passed over and the 1 beside it keeps the file
// in fractions.
INSTANTIATE_TEST_SUITE_P(Files, RgbScale,
    testing::Values(RgbScaleCase { "fractions", { rgb(0, 0, 0), rgb(1, 0.5, 0.25) }, 1 },
        RgbScaleCase { "percent", { rgb(0, 0, 0), rgb(100, 50, 1) }, 100 },
        RgbScaleCase { "percent_with_a_value_just_above_one", { rgb(0.5, 1.5, 0) }, 100 },
        RgbScaleCase { "bytes", { rgb(0, 0, 0), rgb(255, 128, 1) }, 255 },
        RgbScaleCase { "bytes_from_one_channel_of_one_patch", { rgb(0, 0, 0), rgb(0, 0, 101) }, 255 },
        RgbScaleCase { "not_a_number_decides_nothing", { rgb(std::nan(""), 0.5, 1) }, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

struct ToneCase {
    const char* name;
    DeviceScale scale;
    double value;
    double tone;
};

class DeviceTone : public testing::TestWithParam<ToneCase> { };

// For 0.75 in RGB fractions the tone is 100 * (1 - 0.75) = 25 and the light share 1 - 25 / 100 =
// 0.75. Values outside the scale stop at its ends, so 300 on the byte scale is tone 0 and light
// share 1.
TEST_P(DeviceTone, IsInkFromPaperToFullHeldWithinTheRange)
{
    EXPECT_DOUBLE_EQ(GetParam().scale.tone(GetParam().value), GetParam().tone);
    EXPECT_DOUBLE_EQ(GetParam().scale.lightShare(GetParam().value), 1 - GetParam().tone / 100);
}

constexpr DeviceScale kInk { 100, DeviceScale::Sense::ink };
constexpr DeviceScale kRgbBytes { 255, DeviceScale::Sense::light };
constexpr DeviceScale kRgbFractions { 1, DeviceScale::Sense::light };

INSTANTIATE_TEST_SUITE_P(Scales, DeviceTone,
    testing::Values(ToneCase { "ink_quarter", kInk, 25, 25 }, ToneCase { "ink_past_full", kInk, 1e8, 100 },
        ToneCase { "ink_below_none", kInk, -5, 0 }, ToneCase { "rgb_bytes_white", kRgbBytes, 255, 0 },
        ToneCase { "rgb_bytes_black", kRgbBytes, 0, 100 }, ToneCase { "rgb_bytes_past_white", kRgbBytes, 300, 0 },
        ToneCase { "rgb_fraction_quarter", kRgbFractions, 0.75, 25 }),
    [](const auto& info) { return std::string(info.param.name); });

struct ChannelCase {
    const char* field;
    DeviceScale::Sense sense;
};

class ChannelSense : public testing::TestWithParam<ChannelCase> { };

// Additive grey is the one grey whose 100 is white.
TEST_P(ChannelSense, GrayWIsLightEveryOtherIsInk)
{
    EXPECT_EQ(inkChannelScale(GetParam().field), (DeviceScale { 100, GetParam().sense }));
}

// The name is matched whole and without regard to case, in either spelling of grey: gray_w is
// light, but GRAY_WHITE, which merely begins like it, is ink.
INSTANTIATE_TEST_SUITE_P(Fields, ChannelSense,
    testing::Values(ChannelCase { "GRAY_W", DeviceScale::Sense::light }, ChannelCase { "gray_w", DeviceScale::Sense::light },
        ChannelCase { "GREY_W", DeviceScale::Sense::light }, ChannelCase { "GRAY_K", DeviceScale::Sense::ink },
        ChannelCase { "GRAY", DeviceScale::Sense::ink }, ChannelCase { "K", DeviceScale::Sense::ink },
        ChannelCase { "CMYK_K", DeviceScale::Sense::ink }, ChannelCase { "GRAY_WHITE", DeviceScale::Sense::ink }),
    [](const auto& info) { return std::string(info.param.field); });

// A target's patches drawn by the same rule: its first patch is white, its
// second black, whatever the scale or sense of its device values.
struct TargetCase {
    const char* name;
    const char* fields;
    const char* white;
    const char* black;
};

class TargetScale : public testing::TestWithParam<TargetCase> { };

TEST_P(TargetScale, DrawsWhiteAndBlack)
{
    const std::string fields = GetParam().fields;
    // Names are one more than the spaces between them, and SAMPLE_ID adds another: three RGB
    // fields have two spaces, so 1 + 2 + 1 = 4.
    const auto count = 1 + std::count(fields.begin(), fields.end(), ' ') + 1;
    const QLMeasurementFile file = parseMeasurementFile("CTI1\n\nNUMBER_OF_FIELDS " + std::to_string(count)
        + "\nBEGIN_DATA_FORMAT\nSAMPLE_ID " + fields + "\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n1 "
        + GetParam().white + "\n2 " + GetParam().black + "\nEND_DATA\n");
    // The text holds no L*a*b*, so the lightness checked below has to come from the device values.
    ASSERT_EQ(file.colorSource, QLColorSource::deviceValues);
    ASSERT_EQ(file.patches.size(), 2u);
    EXPECT_NEAR(file.patches[0].lab.L, 100, 0.05);
    EXPECT_NEAR(file.patches[1].lab.L, 0, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Targets, TargetScale,
    testing::Values(TargetCase { "rgb_fractions", "RGB_R RGB_G RGB_B", "1 1 1", "0 0 0" },
        TargetCase { "rgb_percent", "RGB_R RGB_G RGB_B", "100 100 100", "0 0 0" },
        TargetCase { "rgb_bytes", "RGB_R RGB_G RGB_B", "255 255 255", "0 0 0" },
        TargetCase { "additive_gray", "GRAY_W", "100", "0" }, TargetCase { "gray_ink", "GRAY_K", "0", "100" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
