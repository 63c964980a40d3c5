/*
 * Exercises the reader of CGATS-style color measurement text from the outside: text goes into
 * parseMeasurementFile and the resulting format, fields, patches, properties and notes are
 * compared with expected values. Input comes either from fixture files on disk or from small
 * builders that assemble the text in memory, so that a test can control a single cell or go one
 * past a limit. Parameterized suites pair a table of cases with one test body, for files to
 * accept, files to refuse by exact message, id fields, text sniffing and field names. Single tests
 * cover the notes and the agreement between differently written rows.
 */
#include "measurement/MeasurementFields.h"
#include "measurement/isMeasurementText.h"
#include "measurement/parseMeasurementFile.h"
#include "model/QLDocumentError.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <regex>

namespace {

// INKPEEK_TEST_DATA has to be defined by the build as the test data folder; names are relative to
// its measurement subfolder.
std::string fixture(const std::string& name)
{
    return test::readFile(std::string(INKPEEK_TEST_DATA) + "/measurement/" + name);
}

using DeviceValues = std::vector<std::pair<std::string, double>>;

// A patch's device values beside the file's names for them.
DeviceValues deviceOf(const QLMeasurementFile& file, std::size_t patch)
{
    DeviceValues values;
    const auto& device = file.patches[patch].device;
    // This check does not stop the helper, so the loop below is bounded by both sizes and a
    // mismatch gives a failed comparison instead of an index out of range.
    EXPECT_EQ(device.size(), file.deviceFields.size());
    for (std::size_t i = 0; i < device.size() && i < file.deviceFields.size(); ++i)
        values.emplace_back(file.deviceFields[i], device[i]);
    return values;
}

// Gives the first value when a keyword is repeated; valuesOf gives them all. The text "(absent)"
// keeps a missing keyword apart from one that is present with an empty value.
std::string propertyOf(const QLMeasurementFile& file, const std::string& keyword)
{
    for (const auto& [name, value] : file.properties) {
        if (name == keyword)
            return value;
    }
    return "(absent)";
}

struct Accepted {
    // Becomes the suffix of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* file;
    const char* format;
    // Counts the patches that remain after reading, not the rows in the file: rows that are left
    // out do not count.
    std::size_t patches;
    // The first patch.
    std::optional<std::string> id;
    // Stays empty for a file without device fields, and the comparison then also proves that no
    // other column was taken for one.
    DeviceValues device;
    QLLab lab;
};

class MeasurementReaderReads : public testing::TestWithParam<Accepted> { };

// Only the first patch is compared by value; the patch count stands for the rest of the data. A
// row wrongly skipped or joined with its neighbor shows up as a different count.
TEST_P(MeasurementReaderReads, FormatPatchesAndTheFirstPatch)
{
    const Accepted& c = GetParam();
    const QLMeasurementFile file = parseMeasurementFile(fixture(c.file));
    EXPECT_EQ(file.format, c.format);
    // Has to be the fatal form, since front() on an empty vector is undefined behavior.
    ASSERT_EQ(file.patches.size(), c.patches);
    EXPECT_EQ(file.patches.front().id, c.id);
    EXPECT_EQ(deviceOf(file, 0), c.device);
    // A tolerance is needed because some of the fixtures hold XYZ, whose conversion goes through
    // floating-point cube roots.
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
            { { "RGB_R", 0 }, { "RGB_G", 0 }, { "RGB_B", 0 } }, { 8, 0, 0 } },
        // The rows up to the end of the text, the cut one left out.
        Accepted { "cut_in_the_data", "cut-short.cgats", "CGATS.17", 4, "A1",
            { { "RGB_R", 0 }, { "RGB_G", 0 }, { "RGB_B", 0 } }, { 8, 0, 0 } },
        Accepted { "row_shorter_than_format_left_out", "row-shorter-than-format.cgats", "CGATS.17", 5, "A1",
            { { "RGB_R", 0 }, { "RGB_G", 0 }, { "RGB_B", 0 } }, { 8, 0, 0 } },
        // Whatever the first line, the structure makes the file.
        Accepted { "first_line_iso28178", "first-line-iso28178.txt", "ISO28178", 3, "P1", {}, { 90, -10, 15 } },
        Accepted { "first_line_is126422", "first-line-is126422.cgats", "IS126422", 3, "P1", {}, { 90, -10, 15 } },
        Accepted { "first_line_of_two_words", "first-line-dcpro-target.txt", "DCPro Target", 3, "P1", {}, { 90, -10, 15 } },
        Accepted { "first_line_hct", "first-line-hct.cgats", "HCT", 3, "P1", {}, { 90, -10, 15 } },
        Accepted { "first_line_lower_case", "first-line-lower-case.txt", "cgats.17", 3, "P1", {}, { 90, -10, 15 } },
        Accepted { "no_sheet_type_lgorowlength", "first-line-lgorowlength.txt", "CGATS", 3, "P1", {}, { 90, -10, 15 } },
        Accepted { "no_sheet_type_descriptor", "first-line-descriptor.cgats", "CGATS", 3, "P1", {}, { 90, -10, 15 } },
        Accepted { "doubled_quotes", "doubled-quotes.cgats", "CGATS.17", 3, "P1", {}, { 90, -10, 15 } },
        Accepted { "free_text_block_with_quotes", "args-block.ti3", "CTI3", 3, "P1", {}, { 90, -10, 15 } },
        Accepted { "no_counts", "no-counts.cgats", "CGATS.17", 3, "P1", {}, { 90, -10, 15 } },
        Accepted { "counts_that_do_not_match", "wrong-counts.cgats", "CGATS.17", 3, "P1", {}, { 90, -10, 15 } },
        Accepted { "second_end_data", "second-end-data.cgats", "CGATS.17", 3, "P1", {}, { 90, -10, 15 } },
        Accepted { "decimal_commas", "decimal-commas.cgats", "CGATS.17", 2, "P1", {}, { 52.5, -3.25, 10 } },
        Accepted { "tab_split_row_with_empty_cell", "tab-split-rows.txt", "CGATS.17", 3, "A1", {}, { 50, 1, 2 } },
        Accepted { "rows_that_fail_left_out", "some-rows-fail.cgats", "CGATS.17", 2, "P1", {}, { 50, 0, 0 } },
        Accepted { "mixed_line_ends", "mixed-line-ends.cgats", "CGATS.17", 3, "P1", {}, { 90, -10, 15 } },
        Accepted { "header_oddities", "header-oddities.cgats", "CGATS.17", 3, "P1", {}, { 90, -10, 15 } },
        // CGATS counts values, not lines.
        Accepted { "sets_over_two_lines", "sets-over-lines.cgats", "CGATS.17", 3, "P1", {}, { 90, -10, 15 } },
        // Text cells may write points where the numbers write commas.
        Accepted { "decimal_commas_point_in_a_name", "decimal-commas-point-in-name.cgats", "CGATS.17", 2, "P1", {},
            { 52.5, -3.25, 10 } },
        // NaN, - and an empty cell each leave their patch out.
        Accepted { "missing_values_left_out", "missing-values.cgats", "CGATS.17", 2, "P1", {}, { 50, 0, 0 } }),
    [](const auto& info) { return std::string(info.param.name); });

// The ten patches are those of the first table alone, and a DESCRIPTOR at the front of the
// properties shows that they were not sorted or regrouped.
TEST(MeasurementReader, KeepsPropertiesInFileOrderAndOnlyTheFirstTable)
{
    const QLMeasurementFile file = parseMeasurementFile(fixture("argyll-style.ti3"));
    EXPECT_EQ(file.format, "CTI3");
    ASSERT_EQ(file.patches.size(), 10u);
    EXPECT_EQ(propertyOf(file, "TARGET_INSTRUMENT"), "X-Rite i1 Pro");
    EXPECT_EQ(propertyOf(file, "DEVICE_CLASS"), "OUTPUT");
    EXPECT_EQ(file.properties.front().first, "DESCRIPTOR");
    // Uses the second patch, whose four inks all differ, so that swapped columns cannot go unseen.
    EXPECT_EQ(deviceOf(file, 1),
        (DeviceValues { { "CMYK_C", 11 }, { "CMYK_M", 23 }, { "CMYK_Y", 37 }, { "CMYK_K", 10 } }));
}

// XYZ in this file puts white at about 100, so Y 5 means a relative luminance of 0.05. Reading it
// as a fraction of 1 instead would give a lightness far above 100.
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
    // A missing id field must give no id at all, not an empty string and not a made-up row number.
    EXPECT_EQ(file.patches[0].id, std::nullopt);
    // Compared exactly, without a tolerance: L*a*b* values are taken as written and these are
    // whole numbers.
    EXPECT_EQ(file.patches[0].lab, (QLLab { 50, 1, -2 }));
}

// The quoted name holds a blank, so the row has four cells only if the quotes keep it together;
// the quotes themselves are not part of the id.
TEST(MeasurementReader, TakesSampleNameWhenThereIsNoSampleId)
{
    const QLMeasurementFile file = parseMeasurementFile(
        "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_NAME LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
        "NUMBER_OF_SETS 1\nBEGIN_DATA\n\"paper white\" 95 0 2\nEND_DATA\n");
    ASSERT_EQ(file.patches.size(), 1u);
    EXPECT_EQ(file.patches[0].id, "paper white");
}

std::string labFile(const std::string& rows, int sets)
{
    return "CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nLAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS "
        + std::to_string(sets) + "\nBEGIN_DATA\n" + rows + "END_DATA\n";
}

// Keeps repeated keywords in file order, and gives an empty vector when there is none, so a test
// can tell "no such keyword" from "one empty value".
std::vector<std::string> valuesOf(const QLMeasurementFile& file, const std::string& keyword)
{
    std::vector<std::string> values;
    for (const auto& [name, value] : file.properties) {
        if (name == keyword)
            values.push_back(value);
    }
    return values;
}

// Looks for a part of a note, so that a test can pin the facts in it without the whole wording.
bool hasNoteWith(const QLMeasurementFile& file, const std::string& part)
{
    return std::any_of(file.notes.begin(), file.notes.end(),
        [&](const std::string& note) { return note.find(part) != std::string::npos; });
}

TEST(MeasurementReader, ReadsHeaderLinesAsPeopleWriteThem)
{
    const QLMeasurementFile file = parseMeasurementFile(fixture("header-oddities.cgats"));
    // A repeated keyword adds another property; it does not overwrite the earlier one.
    EXPECT_EQ(valuesOf(file, "NOTE"), (std::vector<std::string> { "first", "second" }));
    // A tab and a # inside quotes are the value's own.
    EXPECT_EQ(propertyOf(file, "CREATED"), "06/20/2022\t#Time: 10:08");
    EXPECT_EQ(propertyOf(file, "DESCRIPTOR"), "left open");
    // A keyword with nothing in its value is still kept, as one entry with an empty string.
    EXPECT_EQ(valuesOf(file, "ORIGINATOR"), (std::vector<std::string> { "" }));
    // The count lines are kept as ordinary properties, besides being compared with the real
    // counts.
    EXPECT_EQ(propertyOf(file, "NUMBER_OF_FIELDS"), "4");
    EXPECT_TRUE(hasNoteWith(file, "line 2: not read: Date: 06/20/2022")) << testing::PrintToString(file.notes);
    // Exactly one note: the other unusual header lines were read, not passed over.
    EXPECT_EQ(file.notes.size(), 1u);
}

TEST(MeasurementReader, CollapsesDoubledQuotes)
{
    const QLMeasurementFile file = parseMeasurementFile(fixture("doubled-quotes.cgats"));
    EXPECT_EQ(propertyOf(file, "CREATED"), "2020-07-11 10-08PM");
    // The quotes around the word belong to the value and remain, a single one on each side.
    EXPECT_EQ(propertyOf(file, "DESCRIPTOR"), "say \"cheese\"");
}

TEST(MeasurementReader, SkipsFreeTextBlocks)
{
    const QLMeasurementFile file = parseMeasurementFile(fixture("args-block.ti3"));
    // Comparing the whole list, and not single keywords, is what catches a line of the block that
    // slips in as a property.
    EXPECT_EQ(file.properties, (std::vector<std::pair<std::string, std::string>> {
                                   { "DESCRIPTOR", "profile data" }, { "NUMBER_OF_FIELDS", "4" }, { "NUMBER_OF_SETS", "3" } }));
    // Skipping such a block is normal reading and leaves no note.
    EXPECT_TRUE(file.notes.empty());
}

// Separates what is passed over in silence from what is reported. Counts that are missing and a
// second END_DATA leave no note; counts that contradict the data are noted, while the file is
// still read by what it really holds.
TEST(MeasurementReader, NotesWhatItPassedOver)
{
    EXPECT_TRUE(parseMeasurementFile(fixture("no-counts.cgats")).notes.empty());
    EXPECT_TRUE(parseMeasurementFile(fixture("second-end-data.cgats")).notes.empty());
    const QLMeasurementFile counts = parseMeasurementFile(fixture("wrong-counts.cgats"));
    EXPECT_TRUE(hasNoteWith(counts, "NUMBER_OF_FIELDS says 9, the field list has 4"));
    EXPECT_TRUE(hasNoteWith(counts, "NUMBER_OF_SETS says 40, the data has 3 sets"));
    const QLMeasurementFile rows = parseMeasurementFile(fixture("some-rows-fail.cgats"));
    // Compares the full list, so that the dropped row is reported once and nothing else is, such
    // as a set count that does not match.
    EXPECT_EQ(rows.notes, (std::vector<std::string> { "line 9: a row of the wrong number of cells, left out" }));
    // The row after the dropped one keeps its own id, which shows that ids are read from the row
    // and not counted.
    EXPECT_EQ(rows.patches[1].id, "P3");
}

TEST(MeasurementReader, KeepsAtMostItsShareOfNotes)
{
    std::string rows;
    // Two cells in a table of three fields: one line is too short, and two together make four
    // cells, too many for one set. So every such line is left out with a note of its own.
    for (int i = 0; i < 500; ++i)
        rows += "1 2\n";
    // The good row comes last, so it proves that reading goes on after the notes have reached
    // their limit.
    const QLMeasurementFile file = parseMeasurementFile(labFile(rows + "50 0 0\n", 501));
    EXPECT_EQ(file.patches.size(), 1u);
    // The one beyond the limit is the closing line that says more were left out. The test needs
    // kMaximumNotes to be below the 500 bad rows.
    EXPECT_EQ(file.notes.size(), kMaximumNotes + 1);
    EXPECT_EQ(file.notes.back(), "more notes left out");
}

// Decimal commas are read only where the data writes no decimal point, so
// that "1,5" in a file of points never reads as a number.
TEST(MeasurementReader, DecimalCommasOnlyWithoutPoints)
{
    // Both rows have three cells, so the refusal comes from "50,5" as a number: the point in 51.5
    // rules out decimal commas for the whole data.
    EXPECT_THROW(parseMeasurementFile(labFile("50,5 0 0\n51.5 0 0\n", 2)), QLDocumentError);
    // The same row alone reads as 50.5, a value a double holds exactly, hence the plain
    // comparison.
    EXPECT_EQ(parseMeasurementFile(labFile("50,5 0 0\n", 1)).patches[0].lab, (QLLab { 50.5, 0, 0 }));
}

TEST(MeasurementReader, MissingValueLeavesItsPatchOutWithANote)
{
    const QLMeasurementFile file = parseMeasurementFile(fixture("missing-values.cgats"));
    ASSERT_EQ(file.patches.size(), 2u);
    // Ids follow their rows when patches before them are left out, so the second patch kept is P5
    // and not P2.
    EXPECT_EQ(file.patches[1].id, "P5");
    // Each note names the field whose cell is missing, one for each of L*, a* and b*, to show that
    // all three are checked.
    EXPECT_EQ(file.notes, (std::vector<std::string> { "line 9: no value in LAB_L, the patch left out",
                              "line 10: no value in LAB_A, the patch left out", "line 11: no value in LAB_B, the patch left out" }));
}

// A short line followed by a whole row is no set of two lines: the short
// one is left out, the row read.
TEST(MeasurementReader, LinesThatOvershootTheFieldListAreNoSet)
{
    // Traced with three fields: "50 0" has two cells, and adding "60 1 2" would make five, so the
    // first line is dropped and the second stands alone. "70" and "3 4" make one and two cells,
    // exactly three, and are read as one set.
    const QLMeasurementFile file = parseMeasurementFile(labFile("50 0\n60 1 2\n70\n3 4\n", 3));
    ASSERT_EQ(file.patches.size(), 2u);
    EXPECT_EQ(file.patches[0].lab, (QLLab { 60, 1, 2 }));
    EXPECT_EQ(file.patches[1].lab, (QLLab { 70, 3, 4 }));
    EXPECT_EQ(file.notes, (std::vector<std::string> { "line 8: a row of the wrong number of cells, left out" }));
}

struct IdCase {
    const char* name;
    // Names one or more fields put before LAB_L LAB_A LAB_B; `row` must give the same number of
    // cells, or the row is left out for its length.
    std::string fields;
    std::string row;
    // No value means that none of the fields counts as an id.
    std::optional<std::string> id;
};

class MeasurementIds : public testing::TestWithParam<IdCase> { };

TEST_P(MeasurementIds, ComeFromTheIdField)
{
    const IdCase& c = GetParam();
    const QLMeasurementFile file = parseMeasurementFile(
        "CGATS.17\nBEGIN_DATA_FORMAT\n" + c.fields + " LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nBEGIN_DATA\n" + c.row + " 50 0 0\nEND_DATA\n");
    ASSERT_EQ(file.patches.size(), 1u);
    EXPECT_EQ(file.patches[0].id, c.id);
}

// SAMPLE_ID goes before SAMPLE_NAME, and SAMPLE_NAME before SAMPLE_LOC, whatever the order of the
// columns: with "SAMPLE_NAME SAMPLE_ID" and the row "paper 7" the id is 7, from the second column.
// Letter case and the underscore in the name do not matter, but SAMPLE alone is no id field, so
// its A1 is not used.
INSTANTIATE_TEST_SUITE_P(Fields, MeasurementIds,
    testing::Values(IdCase { "sample_id", "SAMPLE_ID", "A1", "A1" }, IdCase { "camel_case", "SampleID", "A1", "A1" },
        IdCase { "mixed_case_underscore", "Sample_ID", "A1", "A1" }, IdCase { "sample_loc", "SAMPLE_LOC", "\"B07\"", "B07" },
        IdCase { "id_before_name", "SAMPLE_NAME SAMPLE_ID", "paper 7", "7" },
        IdCase { "name_before_location", "SAMPLE_LOC SAMPLE_NAME", "A1 paper", "paper" },
        IdCase { "no_id_field", "SAMPLE", "A1", std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

// Argyll's target files preview as targets, whatever expected values they
// hold beside the device values.
TEST(MeasurementReader, ArgyllTargetFilesAreTargets)
{
    for (const char* name : { "argyll-target.ti1", "argyll-target.ti2" }) {
        const QLMeasurementFile file = parseMeasurementFile(fixture(name));
        // A file that is not measured still has its patches and device values, which the checks
        // below rely on. The name is added to each message because the loop runs the same checks
        // on two files.
        EXPECT_FALSE(file.measured()) << name;
        ASSERT_EQ(file.patches.size(), 4u) << name;
        EXPECT_EQ(file.patches[0].id, "1") << name;
        EXPECT_EQ(file.deviceFields, (std::vector<std::string> { "RGB_R", "RGB_G", "RGB_B" })) << name;
        EXPECT_EQ(file.patches[1].device, (std::vector<double> { 100, 0, 0 })) << name;
    }
    EXPECT_EQ(parseMeasurementFile(fixture("argyll-target.ti1")).format, "CTI1");
    EXPECT_EQ(parseMeasurementFile(fixture("argyll-target.ti2")).format, "CTI2");
}

// `count` rows of an id, CMYK and 36 reflectances 380 to 730 nm; `cell`
// writes each number (its row, its place in the row).
std::string spectralFile(int count, const std::function<std::string(int, int)>& cell)
{
    std::string text = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K";
    // From 380 to 730 in steps of 10 gives 36 fields. With the four inks that makes the 40 cells
    // written per row below; the two numbers have to change together, or every row has the wrong
    // length.
    for (int nm = 380; nm <= 730; nm += 10)
        text += " SPECTRAL_NM" + std::to_string(nm);
    text += "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
    for (int row = 0; row < count; ++row) {
        // Ids count from 1 while `cell` gets the row from 0. Places 0 to 3 are the inks, 4 to 39
        // the reflectances.
        text += std::to_string(row + 1);
        for (int place = 0; place < 40; ++place)
            text += " " + cell(row, place);
        text += "\n";
    }
    return text + "END_DATA\n";
}

// Most rows are read in one pass, the rest cell by cell after splitting;
// both must give the same patches to the last bit, whichever way a number
// is written.
TEST(MeasurementReader, ReadsEveryRowAlikeWhicheverWayItIsRead)
{
    // Values depend on both row and place, so a cell read from the wrong position changes the
    // result. Inks run from 0 to 100, reflectances from 0.02 to 0.94. Row 1, place 5 gives (41 +
    // 65) % 93 = 13, so 0.15, written as 0.1500.
    const auto plain = [](int row, int place) {
        char text[32];
        // The second branch is a double, so the whole conditional is one too, and the integer ink
        // value is converted as %f needs.
        std::snprintf(text, sizeof text, "%.4f", place < 4 ? row * 7 % 101 : 0.02 + (row * 41 + place * 13) % 93 / 100.0);
        return std::string(text);
    };
    const QLMeasurementFile expected = parseMeasurementFile(spectralFile(50, plain));
    ASSERT_EQ(expected.patches.size(), 50u);
    // Confirms that the colors come from the reflectances; otherwise the comparisons below would
    // say nothing about how those cells were read.
    ASSERT_EQ(expected.colorSource, QLColorSource::spectra);
    // Puts quotes around the number at the start of each line, turning "1 0.0000" into "\"1\"
    // 0.0000". Header lines begin with a letter and stay as they are. The quotes must not end up
    // in the id, or the patches would differ.
    const std::string withQuotedIds = std::regex_replace(
        spectralFile(50, plain), std::regex("^([0-9]+) ", std::regex::multiline), "\"$1\" ");
    EXPECT_EQ(parseMeasurementFile(withQuotedIds).patches, expected.patches);
    // Exponents, a plus sign, tabs, form feeds and runs of blanks: each row
    // with an exponent, a plus sign or a form feed is read the general way.
    const auto varied = [&](int row, int place) {
        const std::string text = plain(row, place);
        const double value = std::stod(text);
        char other[40];
        // A row has 40 places in sequence, more than 23, so each row meets every case at least
        // once. Row 3, place 20 gives 23 % 23 = 0, the exponent form.
        switch ((row + place) % 23) {
        case 0:
            std::snprintf(other, sizeof other, "%.3e", value);
            // Three decimals of an exponent can lose digits. The form is used only where it reads
            // back as the same double; otherwise a difference would come from the test's own
            // rounding.
            return std::stod(other) == value ? std::string(other) : text;
        case 1:
            return "+" + text;
        case 2:
            return "\t" + text;
        case 3:
            return "  " + text;
        case 4:
            return "\f" + text;
        default:
            return text;
        }
    };
    // Compares with operator== on whole patches, without a tolerance, as a last-bit difference is
    // just what this test looks for.
    EXPECT_EQ(parseMeasurementFile(spectralFile(50, varied)).patches, expected.patches);
}

struct Refused {
    const char* name;
    std::string text;
    // The full description shown for the error, compared as a whole and not searched for a part.
    std::string message;
};

// These strings can be used in the parameter table because GoogleTest evaluates the table in
// InitGoogleTest, after main has started.
const std::string kNotMeasurement = "The file is not a valid CGATS or IT8 measurement file.";
const std::string kNoColors = "The measurement file holds no L*a*b*, XYZ, spectral or device values.";
std::string tooLarge(const std::string& limit)
{
    return "The measurement file is too large to read: " + limit + ".";
}

std::string repeatedText(const std::string& piece, std::size_t count)
{
    std::string text;
    // Reserves once for the largest use, 250001 rows of 7 bytes, about 1.75 MB, which would
    // otherwise be copied again and again as it grows.
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// None of the names F0, F1 and so on is a color or device field, and there are no data rows. To
// give the message for too many fields, the limit must be applied before the reader looks for
// colors or patches.
std::string fieldListOf(std::size_t count)
{
    std::string text = "CGATS.17\nBEGIN_DATA_FORMAT\n";
    for (std::size_t i = 0; i < count; ++i)
        text += "F" + std::to_string(i) + " ";
    return text + "\nEND_DATA_FORMAT\nBEGIN_DATA\nEND_DATA\n";
}

class MeasurementReaderRefuses : public testing::TestWithParam<Refused> { };

TEST_P(MeasurementReaderRefuses, WithTheExactMessage)
{
    // EXPECT_THROW could not look at the message, hence the try block. FAIL also returns from the
    // test when nothing was thrown. An exception of another type is not caught here, and
    // GoogleTest reports it as a failure.
    try {
        parseMeasurementFile(GetParam().text);
        FAIL() << "accepted";
    } catch (const QLDocumentError& error) {
        EXPECT_EQ(error.errorDescription(), GetParam().message);
    }
}

// The limit cases go just past the limit, using the reader's own constants, while the expected
// messages spell out the numbers; changing a limit means changing both. Position 9 in labFile's
// text is the start of its second line: insert(9, ...) puts a directive there, and substr(9) drops
// the first line so that another can go before it. A row with a missing value is normally just
// left out, but when no patch remains the file is refused.
INSTANTIATE_TEST_SUITE_P(Damaged, MeasurementReaderRefuses,
    testing::Values(
        Refused { "text_in_a_number_field", fixture("text-in-number-field.cgats"), kNotMeasurement },
        Refused { "number_followed_by_text", labFile("50 0 12abc\n", 1), kNotMeasurement },
        Refused { "nan_in_a_number_field", labFile("50 nan 0\n", 1), kNotMeasurement },
        Refused { "infinity_in_a_number_field", labFile("50 0 -inf\n", 1), kNotMeasurement },
        Refused { "two_signs", labFile("50 +-5 0\n", 1), kNotMeasurement },
        Refused { "number_beyond_double", labFile("50 0 1.0e400\n", 1), kNotMeasurement },
        Refused { "neither_lab_nor_xyz", fixture("no-colour-fields.cgats"), kNoColors },
        Refused { "only_two_lab_fields",
            "CGATS.17\nNUMBER_OF_FIELDS 2\nBEGIN_DATA_FORMAT\nLAB_L LAB_A\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\n"
            "BEGIN_DATA\n50 0\nEND_DATA\n",
            kNoColors },
        Refused { "include_directive", fixture("include-directive.cgats"), kNotMeasurement },
        Refused { "nul_byte_in_the_data", labFile(std::string("50 0 0\n", 7) + '\0' + "\n", 1), kNotMeasurement },
        Refused { "all_rows_fail", fixture("all-rows-fail.cgats"), kNotMeasurement },
        Refused { "include_in_lower_case", labFile("", 0).insert(9, "$include \"/dev/zero\"\n"), kNotMeasurement },
        Refused { "line_past_the_limit", labFile("50 0 0 " + std::string(kMaximumLineBytes, '1') + "\n", 1),
            tooLarge("a line longer than 1 MiB") },
        Refused { "fields_past_the_limit", fieldListOf(kMaximumFields + 1), tooLarge("more than 2048 fields") },
        Refused { "field_name_past_the_limit", "CGATS.17\nBEGIN_DATA_FORMAT\nRGB_" + std::string(kMaximumFieldBytes, 'R')
            + " LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nBEGIN_DATA\n1 50 0 0\nEND_DATA\n",
            tooLarge("a field name longer than 256 bytes") },
        Refused { "header_lines_past_the_limit", "CGATS.17\n" + repeatedText("NOTE 1\n", kMaximumHeaderLines) + labFile("", 0).substr(9),
            tooLarge("more than 8192 header lines") },
        Refused { "rows_past_the_limit", labFile(repeatedText("50 0 0\n", kMaximumPatches + 1), 1),
            tooLarge("more than 250000 rows of data") },
        Refused { "every_patch_without_a_value", labFile("NaN 0 0\n50 - 0\n", 2), kNotMeasurement },
        Refused { "spectra_spanning_too_little", fixture("bands-620-to-700.cgats"),
            "The spectra span only 620 to 700 nm, too little of 400 to 700 nm to give colors." },
        Refused { "pairs_spanning_too_little",
            "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SPECTRAL_NM SPECTRAL_VAL SPECTRAL_NM SPECTRAL_VAL\nEND_DATA_FORMAT\n"
            "BEGIN_DATA\n1 500 0.5 510 0.5\nEND_DATA\n",
            "The spectra span only 500 to 510 nm, too little of 400 to 700 nm to give colors." },
        Refused { "pairs_with_a_wavelength_out_of_range",
            "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SPECTRAL_NM SPECTRAL_VAL SPECTRAL_NM SPECTRAL_VAL\nEND_DATA_FORMAT\n"
            "BEGIN_DATA\n1 400 0.5 1e300 0.5\nEND_DATA\n",
            kNotMeasurement },
        Refused { "empty", "", kNotMeasurement },
        Refused { "first_line_only", "CGATS.17\n", kNotMeasurement },
        Refused { "no_data_format", "CGATS.17\nNUMBER_OF_FIELDS 3\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1 2 3\nEND_DATA\n",
            kNotMeasurement },
        Refused { "first_line_of_three_words", "CGATS 17 here\nNUMBER_OF_FIELDS 3\n", kNotMeasurement }),
    [](const auto& info) { return std::string(info.param.name); });

struct Sniffed {
    const char* name;
    std::string text;
    bool measurement;
};

// Ends right after BEGIN_DATA, without rows or END_DATA: the sniff must say yes from the markers
// alone, though parsing such a text would give no patch.
const std::string kStructure = "BEGIN_DATA_FORMAT\nLAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nBEGIN_DATA\n";

class MeasurementTextSniff : public testing::TestWithParam<Sniffed> { };

TEST_P(MeasurementTextSniff, ByTheStructure)
{
    EXPECT_EQ(isMeasurementText(GetParam().text), GetParam().measurement);
}

// Each marker must stand on a line of its own, in upper case and in order, with the field list
// before the data. Blanks around it and CRLF are allowed, and the first line may be anything or
// absent. The byte order mark is a separate literal because a hex escape takes every hex digit
// after it: joined, \xBF would run on into the C of CGATS.
INSTANTIATE_TEST_SUITE_P(Texts, MeasurementTextSniff,
    testing::Values(Sniffed { "cgats17", "CGATS.17\n" + kStructure, true },
        Sniffed { "it8_7_2", "IT8.7/2\n" + kStructure, true }, Sniffed { "cti3", "CTI3\n\n" + kStructure, true },
        Sniffed { "any_first_line", "ISO28178\n" + kStructure, true },
        Sniffed { "lower_case_first_line", "cgats.17\n" + kStructure, true },
        Sniffed { "keyword_first", "LGOROWLENGTH 6\n" + kStructure, true },
        Sniffed { "field_list_first", kStructure, true },
        Sniffed { "after_blank_lines", "\n \r\n\tCGATS.17\n" + kStructure, true },
        Sniffed { "after_byte_order_mark", "\xEF\xBB\xBF" "CGATS.17\n" + kStructure, true },
        Sniffed { "indented_markers", "CGATS.17\n  BEGIN_DATA_FORMAT \nA\n\tEND_DATA_FORMAT\r\n BEGIN_DATA\r\n", true },
        Sniffed { "first_line_only", "CGATS.17\n", false },
        Sniffed { "markers_in_prose", "Notes\nWe write BEGIN_DATA_FORMAT, END_DATA_FORMAT and BEGIN_DATA.\n", false },
        Sniffed { "data_before_field_list", "CGATS.17\nBEGIN_DATA\nBEGIN_DATA_FORMAT\nA\nEND_DATA_FORMAT\n", false },
        Sniffed { "lower_case_markers", "CGATS.17\nbegin_data_format\nA\nend_data_format\nbegin_data\n", false },
        Sniffed { "empty", "", false }, Sniffed { "blank", " \n\n", false }),
    [](const auto& info) { return std::string(info.param.name); });

struct Field {
    // Both the input and the test's name, so only names of letters, digits and underscores can be
    // listed here.
    const char* name;
    bool device;
};

class DeviceField : public testing::TestWithParam<Field> { };

TEST_P(DeviceField, IsTold)
{
    EXPECT_EQ(isDeviceField(GetParam().name), GetParam().device);
}

// An underscore with one letter after it is not enough to make a device field: D_VIS and STDEV_X
// are refused, and so is _R, with nothing before the underscore. GRAY passes without a suffix, and
// cmyk_k shows that case does not matter.
INSTANTIATE_TEST_SUITE_P(Names, DeviceField,
    testing::Values(Field { "RGB_R", true }, Field { "cmyk_k", true }, Field { "CMY_C", true },
        Field { "GRAY", true }, Field { "GRAY_G", true }, Field { "CMYKOG_O", true }, Field { "6CLR_1", true },
        Field { "LAB_L", false }, Field { "XYZ_X", false }, Field { "SAMPLE_ID", false }, Field { "D_VIS", false },
        Field { "SPECTRAL_NM", false }, Field { "STDEV_X", false }, Field { "_R", false }),
    [](const auto& info) { return std::string(info.param.name); });

struct Band {
    const char* name;
    // No value means that the name is not taken as a spectral band.
    std::optional<int> nm;
};

class SpectralField : public testing::TestWithParam<Band> { };

TEST_P(SpectralField, NamesItsWavelength)
{
    EXPECT_EQ(spectralWavelength(GetParam().name), GetParam().nm);
}

// The number must have three digits and lie in the accepted range: 38 and 1000 fail by length, 250
// by range, and NM_38O because it ends in the letter O. SPECTRAL_NM without a number names no
// band; it heads the wavelength column in files that write wavelength and value in pairs.
INSTANTIATE_TEST_SUITE_P(Names, SpectralField,
    testing::Values(Band { "SPECTRAL_NM380", 380 }, Band { "SPECTRAL_NM_380", 380 }, Band { "SPECTRAL_380", 380 },
        Band { "SPEC_400", 400 }, Band { "nm500", 500 }, Band { "NM_730", 730 }, Band { "spectral_nm_700", 700 },
        Band { "SPECTRAL_NM", std::nullopt }, Band { "SPECTRAL_NM38", std::nullopt }, Band { "NM_1000", std::nullopt },
        Band { "SPECTRAL_NM_250", std::nullopt }, Band { "NM_38O", std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
