#include "CompareReport.h"

#include "support/DecimalCommaLocale.h"

namespace {

using CompareReportNumbers = test::DecimalCommaLocale;

// The report of a comparison keeps its decimal points under a locale that
// writes commas (the viewer takes the user's).
TEST_F(CompareReportNumbers, keepTheirDecimalPoint)
{
    QLComparison comparison;
    QLWedgeComparison wedge;
    wedge.maxDeltaL = -4.85;
    wedge.at = 52.5;
    wedge.meanDeltaA = 0.25;
    wedge.meanDeltaB = 1.5;
    comparison.wedge = wedge;
    QLColorComparison colors;
    colors.set = "Patches";
    colors.meanDeltaE = 0.5;
    colors.maxDeltaE = 2.25;
    comparison.colors.push_back(colors);
    const QLDocument a { QLDocument::Measurement { "a", QLMeasurementFile {} } };
    const std::string report = comparisonReport(comparison, a, a);
    EXPECT_NE(report.find("  largest \u0394L*    -4.85 at  52.5 %  (B darker)\n"), std::string::npos) << report;
    EXPECT_NE(report.find("mean 0.50"), std::string::npos) << report;
    EXPECT_EQ(report.find(','), std::string::npos) << report;
}

} // namespace
