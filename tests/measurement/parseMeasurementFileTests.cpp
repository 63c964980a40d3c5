#include "measurement/isMeasurementText.h"
#include "measurement/parseMeasurementFile.h"
#include "model/QLDocumentError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

std::string fixture(const std::string& name)
{
    std::ifstream file(std::string(INKPEEK_TEST_DATA) + "/measurement/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string propertyOf(const QLMeasurementFile& file, const std::string& keyword)
{
    for (const auto& [name, value] : file.properties) {
        if (name == keyword)
            return value;
    }
    return "(absent)";
}

struct Accepted {
    const char* name;
    const char* file;
    const char* format;
    std::size_t patches;
    // The first patch.
    std::optional<std::string> id;
    std::vector<QLDeviceValue> device;
    QLLab lab;
};

class MeasurementReaderReads : public testing::TestWithParam<Accepted> { };

TEST_P(MeasurementReaderReads, FormatPatchesAndTheFirstPatch)
{
    const Accepted& c = GetParam();
    const QLMeasurementFile file = parseMeasurementFile(fixture(c.file));
    EXPECT_EQ(file.format, c.format);
    ASSERT_EQ(file.patches.size(), c.patches);
    EXPECT_EQ(file.patches.front().id, c.id);
    EXPECT_EQ(file.patches.front().device, c.device);
    EXPECT_NEAR(file.patches.front().lab.L, c.lab.L, 1e-9);
    EXPECT_NEAR(file.patches.front().lab.a, c.lab.a, 1e-9);
    EXPECT_NEAR(file.patches.front().lab.b, c.lab.b, 1e-9);
}

// First patches as make-fixtures.py writes them; the L*a*b* of the .ti3 and
// .it8 files is LittleCMS's D50 conversion of their XYZ (cmsXYZ2Lab, checked
// to 1e-9 against the formula of CIE 15 by hand for the white).
INSTANTIATE_TEST_SUITE_P(Fixtures, MeasurementReaderReads,
    testing::Values(
        Accepted { "cgats_with_lab", "cgats17-lab.cgats", "CGATS.17", 24, "A1",
            { { "RGB_R", 0 }, { "RGB_G", 0 }, { "RGB_B", 0 } }, { 8, 0, 0 } },
        Accepted { "tab_separated_crlf_trailing_tabs", "tab-export-crlf.txt", "CGATS.17", 6, "A1",
            { { "RGB_R", 0 }, { "RGB_G", 0 }, { "RGB_B", 0 } }, { 8, 0, 0 } },
        Accepted { "xyz_d50_white_is_lab_100_0_0", "xyz-d50-white.cgats", "CGATS.17", 2, "1", {}, { 100, 0, 0 } },
        Accepted { "gray_wedge", "gray-step-wedge.cgats", "CGATS.17", 11, "S0", { { "GRAY", 0 } }, { 96, 0.3, -0.8 } },
        Accepted { "complete_rows_without_end_data", "missing-end-data.cgats", "CGATS.17", 6, "A1",
            { { "RGB_R", 0 }, { "RGB_G", 0 }, { "RGB_B", 0 } }, { 8, 0, 0 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeasurementReader, KeepsPropertiesInFileOrderAndOnlyTheFirstTable)
{
    const QLMeasurementFile file = parseMeasurementFile(fixture("argyll-style.ti3"));
    EXPECT_EQ(file.format, "CTI3");
    ASSERT_EQ(file.patches.size(), 10u);
    EXPECT_EQ(propertyOf(file, "TARGET_INSTRUMENT"), "X-Rite i1 Pro");
    EXPECT_EQ(propertyOf(file, "DEVICE_CLASS"), "OUTPUT");
    EXPECT_EQ(file.properties.front().first, "DESCRIPTOR");
    EXPECT_EQ(file.patches[1].device,
        (std::vector<QLDeviceValue> { { "CMYK_C", 11 }, { "CMYK_M", 23 }, { "CMYK_Y", 37 }, { "CMYK_K", 10 } }));
}

TEST(MeasurementReader, ConvertsXyzOnTheHundredScaleToLabD50)
{
    const QLMeasurementFile file = parseMeasurementFile(fixture("it8-reference-xyz.it8"));
    EXPECT_EQ(file.format, "IT8.7/2");
    ASSERT_EQ(file.patches.size(), 12u);
    EXPECT_EQ(file.patches[0].id, "A01");
    EXPECT_TRUE(file.patches[0].device.empty());
    // Y 5 is L* 116 * (0.05)^(1/3) - 16 = 26.7346...; X and Z in the white's
    // proportion give a* = b* = 0.
    EXPECT_NEAR(file.patches[0].lab.L, 116 * std::cbrt(0.05) - 16, 1e-6);
    EXPECT_NEAR(file.patches[0].lab.a, 0, 1e-6);
    EXPECT_NEAR(file.patches[0].lab.b, 0, 1e-6);
}

TEST(MeasurementReader, PatchWithoutIdHasNone)
{
    const QLMeasurementFile file = parseMeasurementFile(
        "CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nLAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
        "NUMBER_OF_SETS 1\nBEGIN_DATA\n50 1 -2\nEND_DATA\n");
    ASSERT_EQ(file.patches.size(), 1u);
    EXPECT_EQ(file.patches[0].id, std::nullopt);
    EXPECT_EQ(file.patches[0].lab, (QLLab { 50, 1, -2 }));
}

TEST(MeasurementReader, TakesSampleNameWhenThereIsNoSampleId)
{
    const QLMeasurementFile file = parseMeasurementFile(
        "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_NAME LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
        "NUMBER_OF_SETS 1\nBEGIN_DATA\n\"paper white\" 95 0 2\nEND_DATA\n");
    ASSERT_EQ(file.patches.size(), 1u);
    EXPECT_EQ(file.patches[0].id, "paper white");
}

struct Refused {
    const char* name;
    std::string text;
    std::string message;
};

const std::string kNotMeasurement = "The file is not a valid CGATS or IT8 measurement file.";
const std::string kNoColors = "The measurement file holds no L*a*b* or XYZ values.";

std::string labFile(const std::string& rows, int sets)
{
    return "CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nLAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS "
        + std::to_string(sets) + "\nBEGIN_DATA\n" + rows + "END_DATA\n";
}

class MeasurementReaderRefuses : public testing::TestWithParam<Refused> { };

TEST_P(MeasurementReaderRefuses, WithTheExactMessage)
{
    try {
        parseMeasurementFile(GetParam().text);
        FAIL() << "accepted";
    } catch (const QLDocumentError& error) {
        EXPECT_EQ(error.errorDescription(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Damaged, MeasurementReaderRefuses,
    testing::Values(
        Refused { "row_shorter_than_format", fixture("row-shorter-than-format.cgats"), kNotMeasurement },
        Refused { "cut_in_the_data", fixture("cut-short.cgats"), kNotMeasurement },
        Refused { "text_in_a_number_field", fixture("text-in-number-field.cgats"), kNotMeasurement },
        Refused { "number_followed_by_text", labFile("50 0 12abc\n", 1), kNotMeasurement },
        Refused { "nan_in_a_number_field", labFile("50 nan 0\n", 1), kNotMeasurement },
        Refused { "infinity_in_a_number_field", labFile("50 0 -inf\n", 1), kNotMeasurement },
        Refused { "number_beyond_double", labFile("50 0 1.0e400\n", 1), kNotMeasurement },
        Refused { "neither_lab_nor_xyz", fixture("no-colour-fields.cgats"), kNoColors },
        Refused { "only_two_lab_fields",
            "CGATS.17\nNUMBER_OF_FIELDS 2\nBEGIN_DATA_FORMAT\nLAB_L LAB_A\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\n"
            "BEGIN_DATA\n50 0\nEND_DATA\n",
            kNoColors },
        Refused { "include_directive", fixture("include-directive.cgats"), kNotMeasurement },
        Refused { "nul_byte_in_the_data", labFile(std::string("50 0 0\n", 7) + '\0' + "\n", 1), kNotMeasurement },
        Refused { "more_sets_than_rows", labFile("50 0 0\n", 2), kNotMeasurement },
        Refused { "empty", "", kNotMeasurement },
        Refused { "first_line_only", "CGATS.17\n", kNotMeasurement },
        Refused { "no_data_format", "CGATS.17\nNUMBER_OF_FIELDS 3\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1 2 3\nEND_DATA\n",
            kNotMeasurement },
        Refused { "first_line_of_three_words", "CGATS 17 here\nNUMBER_OF_FIELDS 3\n", kNotMeasurement }),
    [](const auto& info) { return std::string(info.param.name); });

struct Sniffed {
    const char* name;
    const char* text;
    bool measurement;
};

class MeasurementTextSniff : public testing::TestWithParam<Sniffed> { };

TEST_P(MeasurementTextSniff, ByTheFirstNonBlankLine)
{
    EXPECT_EQ(isMeasurementText(GetParam().text), GetParam().measurement);
}

INSTANTIATE_TEST_SUITE_P(Lines, MeasurementTextSniff,
    testing::Values(Sniffed { "cgats17", "CGATS.17\n", true }, Sniffed { "it8_7_2", "IT8.7/2\n", true },
        Sniffed { "cti3", "CTI3\n", true }, Sniffed { "after_blank_lines", "\n \r\n\tCGATS.17\n", true },
        Sniffed { "after_byte_order_mark", "\xEF\xBB\xBF" "CGATS.17\n", true },
        Sniffed { "notes", "Notes\nCGATS.17\n", false }, Sniffed { "lower_case", "cgats.17\n", false },
        Sniffed { "empty", "", false }, Sniffed { "blank", " \n\n", false }),
    [](const auto& info) { return std::string(info.param.name); });

struct Field {
    const char* name;
    bool device;
};

class DeviceField : public testing::TestWithParam<Field> { };

TEST_P(DeviceField, IsTold)
{
    EXPECT_EQ(isDeviceField(GetParam().name), GetParam().device);
}

INSTANTIATE_TEST_SUITE_P(Names, DeviceField,
    testing::Values(Field { "RGB_R", true }, Field { "cmyk_k", true }, Field { "CMY_C", true },
        Field { "GRAY", true }, Field { "GRAY_G", true }, Field { "CMYKOG_O", true }, Field { "6CLR_1", true },
        Field { "LAB_L", false }, Field { "XYZ_X", false }, Field { "SAMPLE_ID", false }, Field { "D_VIS", false },
        Field { "SPECTRAL_NM", false }, Field { "STDEV_X", false }, Field { "_R", false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
