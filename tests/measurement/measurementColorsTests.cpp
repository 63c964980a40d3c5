// The colours of measurement files: from XYZ on either scale, from spectra,
// for a display's white, and for targets without measurements.

#include "color/deltaE2000.h"
#include "measurement/parseMeasurementFile.h"
#include "model/QLDocumentError.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <iterator>
#include <fstream>
#include <sstream>

namespace {

std::string fixture(const std::string& name)
{
    return test::readFile(std::string(INKPEEK_TEST_DATA) + "/measurement/" + name);
}

void expectLab(const QLLab& actual, const QLLab& expected, double tolerance)
{
    EXPECT_NEAR(actual.L, expected.L, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST(MeasurementColors, XyzOnTheUnitScale)
{
    const QLMeasurementFile file = parseMeasurementFile(fixture("xyz-unit-scale.cgats"));
    EXPECT_EQ(file.colorSource, QLColorSource::xyz);
    // Y 0.0957 of 1 is L* 116 * 0.0957^(1/3) - 16 = 36.97.
    expectLab(file.patches[0].lab, { 116 * std::cbrt(0.0957) - 16, 0, 0 }, 1e-3);
    expectLab(file.patches[1].lab, { 100, 0, 0 }, 1e-3);
}

// The file's XYZ is relative to the display's own white, a bluish one: that
// white must read as neutral, and so must a gray of its chromaticity.
TEST(MeasurementColors, DisplayRelativeToItsWhite)
{
    const QLMeasurementFile file = parseMeasurementFile(fixture("display-xyz.ti3"));
    ASSERT_EQ(file.patches.size(), 6u);
    expectLab(file.patches[0].lab, { 100, 0, 0 }, 1e-6);
    // Y 21.4 of the white is L* 53.4.
    expectLab(file.patches[1].lab, { 116 * std::cbrt(0.214) - 16, 0, 0 }, 1e-3);
    // The red primary stays red, the blue one blue.
    EXPECT_GT(file.patches[2].lab.a, 50);
    EXPECT_LT(file.patches[4].lab.b, -50);
}

TEST(MeasurementColors, OtherObserverWithSpectraGivesD50TwoDegrees)
{
    const QLMeasurementFile tenDegrees = parseMeasurementFile(fixture("observer-10-with-bands.cgats"));
    const QLMeasurementFile spectral = parseMeasurementFile(fixture("bands-named-long-with-nm.cgats"));
    EXPECT_EQ(tenDegrees.colorSource, QLColorSource::spectra);
    EXPECT_EQ(tenDegrees.viewingCondition, "");
    ASSERT_EQ(tenDegrees.patches.size(), spectral.patches.size());
    for (std::size_t i = 0; i < spectral.patches.size(); ++i)
        expectLab(tenDegrees.patches[i].lab, spectral.patches[i].lab, 1e-9);
}

TEST(MeasurementColors, OtherViewingWithoutSpectraKeepsItsValuesAndSaysSo)
{
    const QLMeasurementFile file = parseMeasurementFile(fixture("observer-10-without-bands.cgats"));
    EXPECT_EQ(file.colorSource, QLColorSource::lab);
    EXPECT_EQ(file.viewingCondition, "D65, 10°");
    expectLab(file.patches[0].lab, { 90, -10, 15 }, 0);
}

TEST(MeasurementColors, ObserverAndIlluminantFromTheMeasurementSource)
{
    const std::string text = "CGATS.17\nMEASUREMENT_SOURCE \"Illumination=A\tObserverAngle=10°\tFilter=No\"\n"
                             "BEGIN_DATA_FORMAT\nLAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nBEGIN_DATA\n50 0 0\nEND_DATA\n";
    EXPECT_EQ(parseMeasurementFile(text).viewingCondition, "A, 10°");
}

struct TargetCase {
    const char* name;
    const char* file;
    std::size_t patch;
    QLLab lab;
    double tolerance;
};

class TargetColors : public testing::TestWithParam<TargetCase> { };

// A target has no measurements: its patches are drawn from the device
// values, and it says so.
TEST_P(TargetColors, ApproximateTheDeviceValues)
{
    const QLMeasurementFile file = parseMeasurementFile(fixture(GetParam().file));
    EXPECT_FALSE(file.measured());
    EXPECT_EQ(file.colorSource, QLColorSource::deviceValues);
    expectLab(file.patches.at(GetParam().patch).lab, GetParam().lab, GetParam().tolerance);
}

// Expected values: sRGB's own L*a*b* D50 of white, black, pure red (CIE 15
// formulas on the Bradford-adapted sRGB primaries; red is about L* 54.3,
// a* 80.8, b* 69.9), with a tolerance for the rounding of the matrices.
INSTANTIATE_TEST_SUITE_P(Targets, TargetColors,
    testing::Values(TargetCase { "cmyk_paper_white", "cmyk-target.cgats", 0, { 100, 0, 0 }, 0.05 },
        TargetCase { "cmyk_full_black", "cmyk-target.cgats", 4, { 0, 0, 0 }, 0.05 },
        TargetCase { "rgb_white_on_the_255_scale", "rgb-target.txt", 0, { 100, 0, 0 }, 0.05 },
        TargetCase { "rgb_red", "rgb-target.txt", 1, { 54.3, 80.8, 69.9 }, 0.6 }),
    [](const auto& info) { return std::string(info.param.name); });

// The CIE tables as colord-data writes them, read here on their own: the
// first data row of each SPEC_nnn field.
struct Table {
    int firstNm = 0;
    std::vector<std::vector<double>> rows;
};

Table readTable(const std::string& path)
{
    std::ifstream file(path);
    Table table;
    std::string line;
    bool inData = false;
    while (std::getline(file, line)) {
        if (line.find("BEGIN_DATA") == 0 && line.find("FORMAT") == std::string::npos) {
            inData = true;
        } else if (line.find("END_DATA") == 0 && line.find("FORMAT") == std::string::npos) {
            if (inData)
                break;
        } else if (inData) {
            std::istringstream values(line);
            table.rows.emplace_back(std::istream_iterator<double>(values), std::istream_iterator<double>());
        } else if (table.firstNm == 0 && line.find("SPEC_") != std::string::npos) {
            table.firstNm = std::stoi(line.substr(line.find("SPEC_") + 5));
        }
    }
    return table;
}

// CIE 15: f(t) = t^(1/3) above (6/29)^3, else t / (3 (6/29)^2) + 4/29.
double labF(double t)
{
    constexpr double delta = 6.0 / 29;
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29;
}

// Spectral integration written apart from the reader's: the reflectance
// taken at each 5 nm step from 380 to 780 nm by linear interpolation (its
// end values beyond its range), summed against D50 and the 2° observer.
QLLab integrate(const std::vector<int>& nm, const std::vector<double>& reflectance, const Table& observer,
    const Table& d50)
{
    double xyz[3] {}, white[3] {};
    for (int lambda = 380; lambda <= 780; lambda += 5) {
        double r;
        if (lambda <= nm.front()) {
            r = reflectance.front();
        } else if (lambda >= nm.back()) {
            r = reflectance.back();
        } else {
            std::size_t i = 0;
            while (nm[i + 1] <= lambda)
                ++i;
            r = reflectance[i] + (reflectance[i + 1] - reflectance[i]) * (lambda - nm[i]) / (nm[i + 1] - nm[i]);
        }
        const double power = d50.rows[0][static_cast<std::size_t>((lambda - d50.firstNm) / 5)];
        for (int axis = 0; axis < 3; ++axis) {
            const double weight = power * observer.rows[static_cast<std::size_t>(axis)][static_cast<std::size_t>((lambda - observer.firstNm) / 5)];
            xyz[axis] += r * weight;
            white[axis] += weight;
        }
    }
    const double fx = labF(xyz[0] / white[0]), fy = labF(xyz[1] / white[1]), fz = labF(xyz[2] / white[2]);
    return { 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz) };
}

struct SpectralCase {
    const char* file;
    // What a value of the file is as a fraction: 1, or 0.01 for percent.
    double scale;
};

class SpectralColumns : public testing::TestWithParam<SpectralCase> { };

// Every naming of the spectral fields, in fractions or percent, gives the
// colours of an integration done apart; the bar is a mean ΔE00 of 0.05,
// and the flat perfect white must be D50's white itself.
TEST_P(SpectralColumns, MatchAnIndependentIntegration)
{
    const Table observer = readTable(INKPEEK_CIE_CMF);
    const Table d50 = readTable(INKPEEK_CIE_D50);
    ASSERT_EQ(observer.rows.size(), 3u);
    ASSERT_FALSE(d50.rows.empty());

    const std::string text = fixture(GetParam().file);
    const QLMeasurementFile file = parseMeasurementFile(text);
    EXPECT_EQ(file.colorSource, QLColorSource::spectra);
    EXPECT_TRUE(file.measured());
    ASSERT_EQ(file.patches.size(), 7u);
    expectLab(file.patches[0].lab, { 100, 0, 0 }, 0.01);

    // The fixture's rows: id, three device values, 36 bands from 380 nm.
    std::vector<int> nm;
    for (int lambda = 380; lambda <= 730; lambda += 10)
        nm.push_back(lambda);
    std::istringstream lines(text.substr(text.find("BEGIN_DATA\n") + 11));
    double total = 0;
    for (const auto& patch : file.patches) {
        std::string id;
        double device;
        lines >> id >> device >> device >> device;
        std::vector<double> reflectance(nm.size());
        for (double& value : reflectance)
            lines >> value;
        for (double& value : reflectance)
            value *= GetParam().scale;
        total += deltaE2000(patch.lab, integrate(nm, reflectance, observer, d50));
    }
    EXPECT_LT(total / static_cast<double>(file.patches.size()), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Namings, SpectralColumns,
    testing::Values(SpectralCase { "bands-named-long-with-nm.cgats", 1 },
        SpectralCase { "bands-named-long.cgats", 0.01 }, SpectralCase { "bands-named-short.cgats", 1 },
        SpectralCase { "bands-named-nm.txt", 0.01 }),
    [](const auto& info) {
        std::string name = info.param.file;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(MeasurementColors, SpectraTooNarrowToGiveColours)
{
    const std::string text = "CGATS.17\nBEGIN_DATA_FORMAT\nSPECTRAL_NM500 SPECTRAL_NM510\nEND_DATA_FORMAT\n"
                             "BEGIN_DATA\n0.5 0.5\nEND_DATA\n";
    EXPECT_THROW(parseMeasurementFile(text), QLDocumentError);
}

} // namespace
