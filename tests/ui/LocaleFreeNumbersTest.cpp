// Numbers on pictures and in read-outs keep their decimal point under a
// locale that writes commas.

#include "support/DecimalCommaLocale.h"
#include "ui/Readout.h"
#include "ui/SummaryLine.h"
#include "ui/WedgeNumbers.h"
#include "ui/WedgePlot.h"

#include <cstdio>

namespace {

using LocaleFreeNumbers = test::DecimalCommaLocale;

// The control for the tests below: if the locale wrote a point here, their passing would prove
// nothing.
TEST_F(LocaleFreeNumbers, theLocaleWouldWriteACommaWithoutThem)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_STREQ(text, "2,5");
}

TEST_F(LocaleFreeNumbers, wedgeFiguresReadouts)
{
    // The double nearest 4.85 lies just below it, so one decimal gives 4.8 and not 4.9. The sign
    // is U+2212, not a hyphen.
    EXPECT_EQ(oneDecimal(-4.85), "\u22124.8");
    EXPECT_EQ(tonePercent(2.5), "2.5 %");
    const QLMeasurementPatch patch { "A1", { 12.5 }, { 50.25, -1.5, 2 } };
    const std::vector<std::string> fields { "CMYK_K" };
    EXPECT_EQ(patchReadout(0, patch, fields), "Patch A1\nCMYK_K 12.5\nL* 50.25  a* -1.50  b* 2.00");

    QLWedge wedge;
    wedge.steps = { { 0, { 95.5, 0, 0 } }, { 52.5, { 40.25, 0.5, 0 } }, { 100, { 5.5, 0, 0 } } };
    const auto readouts = wedgeReadouts(wedge);
    ASSERT_EQ(readouts.size(), 3u);
    // The first 20 characters end right after the L* value: 11 for the tone, one line break, 8 for
    // L*.
    EXPECT_EQ(readouts[1].text.substr(0, 20), "Tone 52.5 %\nL* 40.25") << readouts[1].text;
    EXPECT_EQ(readouts[1].text.find(','), std::string::npos) << readouts[1].text;
}

TEST_F(LocaleFreeNumbers, wedgeSummaryLine)
{
    QLMeasurementFile file;
    file.format = "CGATS.17";
    file.deviceFields = { "GRAY" };
    // Five gray steps of 25 %, with L* falling from 95.5 to 95.5 - 22.5 * 4 = 5.5, the two ends
    // the summary quotes.
    for (int step = 0; step <= 4; ++step)
        file.patches.push_back({ std::nullopt, { 25.0 * step }, { 95.5 - 22.5 * step, 0, 0 } });
    const std::string summary = makeSummaryLine(QLDocument { QLDocument::Measurement { "wedge", file } });
    EXPECT_NE(summary.find("L* 95.5 \u2192 5.5"), std::string::npos) << summary;
}

} // namespace
