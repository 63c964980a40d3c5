// The colours of measurement files: from XYZ on either scale, from spectra,
// for a display's white, and for targets without measurements.

#include "color/deltaE2000.h"
#include "measurement/WavelengthBands.h"
#include "measurement/parseMeasurementFile.h"
#include "model/QLDocumentError.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <iterator>
#include <fstream>
#include <functional>
#include <regex>
#include <iostream>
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

// The colour of a reflectance spectrum, integrated apart from the reader:
// the spectrum at each 5 nm step of the CIE tables from 380 to 780 nm,
// summed against D50 and the 2° observer.
QLLab integrate(const std::function<double(double)>& reflectance, const Table& observer, const Table& d50)
{
    double xyz[3] {}, white[3] {};
    for (int lambda = 380; lambda <= 780; lambda += 5) {
        const double r = reflectance(lambda);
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

// The samples read by the straight line between them, their end values
// held beyond them: how the reader once integrated, kept to show what the
// bars below catch.
std::function<double(double)> straightLines(const std::vector<int>& nm, const std::vector<double>& values)
{
    return [=](double lambda) {
        if (lambda <= nm.front())
            return values.front();
        if (lambda >= nm.back())
            return values.back();
        std::size_t i = 0;
        while (nm[i + 1] <= lambda)
            ++i;
        return values[i] + (values[i + 1] - values[i]) * (lambda - nm[i]) / (nm[i + 1] - nm[i]);
    };
}

double gauss(double lambda, double centre, double width)
{
    return std::exp(-((lambda - centre) / width) * ((lambda - centre) / width));
}

double edge(double lambda, double centre, double width)
{
    return 1 / (1 + std::exp(-(lambda - centre) / width));
}

// Smooth reflectances of our own, known at every wavelength: inks and
// overprints as sums of a few Gaussians, the steep edges of a yellow and a
// red, a flat grey.
const std::vector<std::pair<const char*, std::function<double(double)>>> kSmoothSpectra {
    { "grey", [](double) { return 0.4; } },
    { "yellow_edge", [](double l) { return 0.06 + 0.84 * edge(l, 500, 6); } },
    { "red_edge", [](double l) { return 0.04 + 0.86 * edge(l, 590, 8); } },
    { "cyan", [](double l) { return 0.05 + 0.8 * gauss(l, 480, 45); } },
    { "green", [](double l) { return 0.04 + 0.6 * gauss(l, 530, 25); } },
    { "magenta", [](double l) { return 0.08 + 0.7 * gauss(l, 430, 30) + 0.8 * gauss(l, 680, 60); } },
    { "blue_violet", [](double l) { return 0.05 + 0.5 * gauss(l, 440, 22) + 0.2 * gauss(l, 400, 15); } },
    { "brown", [](double l) { return 0.05 + 0.3 * gauss(l, 620, 50) + 0.25 * gauss(l, 700, 40) + 0.1 * gauss(l, 560, 20); } },
};

struct Sampling {
    const char* name;
    int stepNm;
    // ΔE00 against the integration of the spectrum itself.
    double meanBound;
    double maxBound;
};

class SmoothSpectra : public testing::TestWithParam<Sampling> { };

// Instruments sample at 10 or 20 nm, 380 to 730 nm; the reader
// interpolates to the tables' 5 nm. Sprague's formula keeps smooth spectra
// within mean ΔE00 0.03, max 0.1 at 10 nm and mean 0.1 at 20 nm of the
// spectrum itself; the straight line does not.
TEST_P(SmoothSpectra, ReadCloseToTheSpectrumItself)
{
    const Table observer = readTable(INKPEEK_CIE_CMF);
    const Table d50 = readTable(INKPEEK_CIE_D50);
    ASSERT_EQ(observer.rows.size(), 3u);
    const int step = GetParam().stepNm;
    std::vector<int> nm;
    for (int lambda = 380; lambda <= 730; lambda += step)
        nm.push_back(lambda);
    std::string text = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID";
    for (int lambda : nm)
        text += " SPECTRAL_NM" + std::to_string(lambda);
    text += "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
    std::vector<std::vector<double>> samples;
    for (const auto& [name, spectrum] : kSmoothSpectra) {
        text += name;
        auto& values = samples.emplace_back();
        for (int lambda : nm) {
            values.push_back(spectrum(lambda));
            char cell[32];
            std::snprintf(cell, sizeof cell, " %.6f", values.back());
            text += cell;
        }
        text += "\n";
    }
    const QLMeasurementFile file = parseMeasurementFile(text + "END_DATA\n");
    ASSERT_EQ(file.patches.size(), kSmoothSpectra.size());

    double sum = 0, largest = 0, linearSum = 0, linearLargest = 0;
    for (std::size_t i = 0; i < kSmoothSpectra.size(); ++i) {
        const QLLab truth = integrate(kSmoothSpectra[i].second, observer, d50);
        const double difference = deltaE2000(file.patches[i].lab, truth);
        const double linear = deltaE2000(integrate(straightLines(nm, samples[i]), observer, d50), truth);
        std::cout << "[ ΔE00     ] " << kSmoothSpectra[i].first << ": " << difference << " (straight lines " << linear << ")\n";
        sum += difference;
        largest = std::max(largest, difference);
        linearSum += linear;
        linearLargest = std::max(linearLargest, linear);
    }
    const double count = static_cast<double>(kSmoothSpectra.size());
    EXPECT_LT(sum / count, GetParam().meanBound);
    EXPECT_LT(largest, GetParam().maxBound);
    EXPECT_TRUE(linearSum / count >= GetParam().meanBound || linearLargest >= GetParam().maxBound)
        << "the straight line passes too: the bars catch nothing";
}

INSTANTIATE_TEST_SUITE_P(Steps, SmoothSpectra,
    testing::Values(Sampling { "every_10_nm", 10, 0.03, 0.1 }, Sampling { "every_20_nm", 20, 0.1, 0.3 }),
    [](const auto& info) { return std::string(info.param.name); });

// A file that carries both, as instrument software writes it: spectra at
// 10 nm and the L*a*b* of the spectrum itself, to two decimals. Its spectra,
// read without the L*a*b*, come within mean ΔE00 0.02, max 0.1 of it.
TEST(SpectraBesideTheirLab, ReadCloseToTheFilesOwnLab)
{
    const Table observer = readTable(INKPEEK_CIE_CMF);
    const Table d50 = readTable(INKPEEK_CIE_D50);
    std::string text = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B";
    for (int lambda = 380; lambda <= 730; lambda += 10)
        text += " SPECTRAL_NM" + std::to_string(lambda);
    text += "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
    for (const auto& [name, spectrum] : kSmoothSpectra) {
        const QLLab lab = integrate(spectrum, observer, d50);
        char cell[64];
        std::snprintf(cell, sizeof cell, "%s %.2f %.2f %.2f", name, lab.L, lab.a, lab.b);
        text += cell;
        for (int lambda = 380; lambda <= 730; lambda += 10) {
            std::snprintf(cell, sizeof cell, " %.4f", spectrum(lambda));
            text += cell;
        }
        text += "\n";
    }
    text += "END_DATA\n";
    const QLMeasurementFile withLab = parseMeasurementFile(text);
    const QLMeasurementFile spectraOnly = parseMeasurementFile(std::regex_replace(text, std::regex("LAB_"), "REF_"));
    ASSERT_EQ(withLab.colorSource, QLColorSource::lab);
    ASSERT_EQ(spectraOnly.colorSource, QLColorSource::spectra);
    ASSERT_EQ(spectraOnly.patches.size(), withLab.patches.size());
    double sum = 0, largest = 0;
    for (std::size_t i = 0; i < withLab.patches.size(); ++i) {
        const double difference = deltaE2000(spectraOnly.patches[i].lab, withLab.patches[i].lab);
        sum += difference;
        largest = std::max(largest, difference);
    }
    EXPECT_LT(sum / static_cast<double>(withLab.patches.size()), 0.02);
    EXPECT_LT(largest, 0.1);
}

// Every spelling of the spectral fields, in fractions or percent, and the
// pairs layout whose sets go on over several lines, read as the same
// patches; the flat perfect white is D50's white itself.
class SpectralLayouts : public testing::TestWithParam<const char*> { };

TEST_P(SpectralLayouts, ReadAsTheSamePatches)
{
    const QLMeasurementFile reference = parseMeasurementFile(fixture("bands-named-long-with-nm.cgats"));
    const QLMeasurementFile file = parseMeasurementFile(fixture(GetParam()));
    EXPECT_EQ(file.colorSource, QLColorSource::spectra);
    EXPECT_TRUE(file.notes.empty()) << testing::PrintToString(file.notes);
    ASSERT_EQ(file.patches.size(), reference.patches.size());
    expectLab(file.patches[0].lab, { 100, 0, 0 }, 1e-9);
    for (std::size_t i = 0; i < file.patches.size(); ++i) {
        EXPECT_EQ(file.patches[i].id, reference.patches[i].id);
        EXPECT_EQ(file.patches[i].device, reference.patches[i].device);
        expectLab(file.patches[i].lab, reference.patches[i].lab, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Spellings, SpectralLayouts,
    testing::Values("bands-named-long.cgats", "bands-named-short.cgats", "bands-named-nm.txt",
        "bands-named-long-nm-underscore.cgats", "bands-named-nm-underscore.cgats", "bands-in-pairs-over-lines.txt"),
    [](const auto& info) {
        std::string name = info.param;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Sprague's formula is exact for polynomials up to the fourth degree
// between evenly spaced samples, and its rows for the ends are exact for
// straight lines; where the spacing changes, the straight line holds.
TEST(SpectralInterpolation, ExactWhereItMustBe)
{
    std::vector<int> nm;
    for (int lambda = 380; lambda <= 730; lambda += 10)
        nm.push_back(lambda);
    const auto quartic = [](double l) { const double t = (l - 550) / 100; return 0.5 + 0.2 * t - 0.3 * t * t + 0.1 * t * t * t + 0.05 * t * t * t * t; };
    const auto line = [](double l) { return 0.1 + 0.002 * (l - 380); };
    std::vector<double> quarticValues, lineValues;
    for (int lambda : nm) {
        quarticValues.push_back(quartic(lambda));
        lineValues.push_back(line(lambda));
    }
    for (double lambda = 380; lambda <= 730; lambda += 2.5) {
        EXPECT_NEAR(interpolatedAt(nm, lineValues, lambda), line(lambda), 1e-12) << lambda;
        if (lambda >= 400 && lambda <= 710) {
            EXPECT_NEAR(interpolatedAt(nm, quarticValues, lambda), quartic(lambda), 1e-12) << lambda;
        }
    }
    // Beyond the samples, their end values.
    EXPECT_EQ(interpolatedAt(nm, lineValues, 780), lineValues.back());
    EXPECT_EQ(interpolatedAt(nm, lineValues, 300), lineValues.front());
    // 10 nm steps, then 20, then 10 again: runs of fewer than six samples
    // are joined by straight lines.
    const std::vector<int> uneven { 400, 410, 420, 440, 460, 470, 480 };
    const std::vector<double> values { 0.1, 0.3, 0.2, 0.6, 0.4, 0.5, 0.9 };
    EXPECT_NEAR(interpolatedAt(uneven, values, 430), 0.4, 1e-12);
    EXPECT_NEAR(interpolatedAt(uneven, values, 405), 0.2, 1e-12);
}

TEST(MeasurementColors, FluorescentPatchLeavesTheFileInFractions)
{
    const QLMeasurementFile file = parseMeasurementFile(fixture("fluorescent-patch.cgats"));
    ASSERT_EQ(file.patches.size(), 7u);
    expectLab(file.patches[0].lab, { 100, 0, 0 }, 1e-9);
    EXPECT_NEAR(file.patches[1].lab.L, 116 * std::cbrt(0.9) - 16, 1e-6);
}

// The scale of spectral values as the file states it, whatever the values.
TEST(MeasurementColors, SpectralScaleAsTheFileStatesIt)
{
    std::string fields, values;
    for (int nm = 380; nm <= 730; nm += 10) {
        fields += " SPECTRAL_NM" + std::to_string(nm);
        values += " 0.9";
    }
    const std::string body = "BEGIN_DATA_FORMAT\nSAMPLE_ID" + fields + "\nEND_DATA_FORMAT\nBEGIN_DATA\nW" + values + "\nEND_DATA\n";
    EXPECT_NEAR(parseMeasurementFile("CGATS.17\n" + body).patches[0].lab.L, 116 * std::cbrt(0.9) - 16, 1e-6);
    EXPECT_NEAR(parseMeasurementFile("CGATS.17\nSPECTRAL_NORM \"100\"\n" + body).patches[0].lab.L,
        116 * std::cbrt(0.009) - 16, 1e-6);
    // The pairs layout names the scale in its value field.
    std::string pairFields, pairValues;
    for (int nm = 380; nm <= 730; nm += 10) {
        pairFields += " SPECTRAL_NM SPECTRAL_PCT";
        pairValues += " " + std::to_string(nm) + " 0.9";
    }
    const QLMeasurementFile pairs = parseMeasurementFile(
        "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID" + pairFields + "\nEND_DATA_FORMAT\nBEGIN_DATA\nW" + pairValues + "\nEND_DATA\n");
    EXPECT_NEAR(pairs.patches.at(0).lab.L, 116 * std::cbrt(0.009) - 16, 1e-6);
}

TEST(MeasurementColors, DarkXyzOnTheHundredScale)
{
    const QLMeasurementFile file = parseMeasurementFile(fixture("xyz-dark-hundred-scale.cgats"));
    ASSERT_EQ(file.patches.size(), 4u);
    const double expected[] { 6, 9, 12, 15 };
    for (std::size_t i = 0; i < 4; ++i)
        expectLab(file.patches[i].lab, { expected[i], 0, 0 }, 0.01);
}

// XYZ in cd/m² with a white of Y 240 and no DEVICE_CLASS: relative to that
// white, as a display's, and the file says so.
TEST(MeasurementColors, AbsoluteXyzRelativeToItsWhite)
{
    const QLMeasurementFile file = parseMeasurementFile(fixture("display-absolute-xyz.ti3"));
    ASSERT_EQ(file.patches.size(), 4u);
    expectLab(file.patches[0].lab, { 100, 0, 0 }, 1e-6);
    expectLab(file.patches[1].lab, { 116 * std::cbrt(0.2158) - 16, 0, 0 }, 1e-3);
    EXPECT_TRUE(isShownRelativeToWhite(file));
    EXPECT_FALSE(isShownRelativeToWhite(parseMeasurementFile(fixture("display-xyz.ti3"))));
}

TEST(MeasurementColors, ShortSpectraHoldTheirEndValuesAndSaySo)
{
    const QLMeasurementFile file = parseMeasurementFile(fixture("bands-380-to-650.cgats"));
    ASSERT_EQ(file.patches.size(), 2u);
    expectLab(file.patches[0].lab, { 116 * std::cbrt(0.9) - 16, 0, 0 }, 1e-6);
    EXPECT_EQ(file.notes, (std::vector<std::string> { "the spectra span 380 to 650 nm; beyond it their end values are held" }));
}

} // namespace
