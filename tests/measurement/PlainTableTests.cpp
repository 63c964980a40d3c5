/*
 * Checks the reading of a bare table of grey values and their L*a*b*, with one header line and no
 * CGATS framing. Good tables go the whole way, from recognition of the text through the general
 * measurement reader to a wedge; bad ones go straight to the table's own recogniser and parser.
 * The two differ in strictness: a word in a later row still lets a text be recognised but makes
 * parsing throw, while a row of the wrong length is left out with a note.
 */
#include "measurement/PlainTable.h"
#include "measurement/analyseWedge.h"
#include "measurement/isMeasurementText.h"
#include "measurement/parseMeasurementFile.h"
#include "model/QLDocumentError.h"

#include <gtest/gtest.h>

namespace {

struct TableCase {
    const char* name;
    std::string text;
    // Runs parallel to labs, one entry for each expected row; the test's loop is bounded by this
    // list, so labs must be as long.
    std::vector<double> gray;
    std::vector<QLLab> labs;
};

class PlainTableIsRead : public testing::TestWithParam<TableCase> { };

// Read wherever measurement text is read: by its layout, through the
// measurement reader, and into a wedge.
TEST_P(PlainTableIsRead, AsAMeasurementFile)
{
    const TableCase& c = GetParam();
    EXPECT_TRUE(isMeasurementText(c.text));
    const QLMeasurementFile file = parseMeasurementFile(c.text);
    ASSERT_EQ(file.patches.size(), c.gray.size());
    // Field names come back in capitals even where the header is written gray lab_l.
    EXPECT_EQ(file.deviceFields, std::vector<std::string> { "GRAY" });
    for (std::size_t i = 0; i < c.gray.size(); ++i) {
        ASSERT_EQ(file.patches[i].device.size(), 1u);
        EXPECT_EQ(file.patches[i].device[0], c.gray[i]);
        EXPECT_EQ(file.patches[i].lab, c.labs[i]);
    }
    EXPECT_EQ(file.colorSource, QLColorSource::lab);
    EXPECT_TRUE(analyseWedge(file));
}

// Columns may be parted by spaces or tabs. With LAB_L alone, a and b are 0, and a repeated grey
// value stays a patch of its own: two rows of 0 give two patches here, before any averaging.
INSTANTIATE_TEST_SUITE_P(Layouts, PlainTableIsRead,
    testing::Values(
        TableCase { "spaces_four_columns",
            "GRAY  LAB_L  LAB_A  LAB_B\n0 95.1 0.2 -1.5\n25 70 0 0\n50 48.5 0.5 1\n75 30 1 2\n100 18.2 1.1 2.5\n",
            { 0, 25, 50, 75, 100 }, { { 95.1, 0.2, -1.5 }, { 70, 0, 0 }, { 48.5, 0.5, 1 }, { 30, 1, 2 }, { 18.2, 1.1, 2.5 } } },
        TableCase { "tabs_crlf_and_a_byte_order_mark",
            "\xEF\xBB\xBFGRAY\tLAB_L\tLAB_A\tLAB_B\r\n0\t95\t0\t0\r\n2.5\t93\t0\t0\r\n50\t50\t0\t0\r\n97.5\t20\t0\t0\r\n100\t18\t0\t0\r\n",
            { 0, 2.5, 50, 97.5, 100 }, { { 95, 0, 0 }, { 93, 0, 0 }, { 50, 0, 0 }, { 20, 0, 0 }, { 18, 0, 0 } } },
        TableCase { "lightness_alone_repeats_and_blank_lines",
            "\n  gray lab_l\n\n0 95\n0 95.4\n30 70\n60 45\n80 30\n100 18\n\n",
            { 0, 0, 30, 60, 80, 100 }, { { 95, 0, 0 }, { 95.4, 0, 0 }, { 70, 0, 0 }, { 45, 0, 0 }, { 30, 0, 0 }, { 18, 0, 0 } } }),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST(PlainTable, LeavesOutARowOfTheWrongLengthWithANote)
{
    const QLMeasurementFile file = parsePlainTable("GRAY LAB_L\n0 95\n50 50 3\n100 18\n");
    EXPECT_EQ(file.patches.size(), 2u);
    EXPECT_EQ(file.notes, std::vector<std::string> { "line 3: a row of the wrong number of cells, left out" });
}

struct NotATable {
    const char* name;
    std::string text;
};

class PlainTableRefuses : public testing::TestWithParam<NotATable> { };

TEST_P(PlainTableRefuses, AsNoMeasurementFile)
{
    EXPECT_FALSE(isPlainTableText(GetParam().text));
    EXPECT_THROW(parsePlainTable(GetParam().text), QLDocumentError);
}

// Both functions must agree on these texts: a header without a row of numbers is no table, nor is
// one with a column missing or out of order.
INSTANTIATE_TEST_SUITE_P(Texts, PlainTableRefuses,
    testing::Values(NotATable { "header_alone", "GRAY LAB_L LAB_A LAB_B\n" },
        NotATable { "three_columns", "GRAY LAB_L LAB_A\n0 95 0\n" },
        NotATable { "other_order", "LAB_L GRAY\n95 0\n" },
        NotATable { "a_word_for_a_number", "GRAY LAB_L\n0 ninety\n" },
        NotATable { "empty", "" }),
    [](const testing::TestParamInfo<NotATable>& info) { return std::string(info.param.name); });

TEST(PlainTable, AWordInALaterRowIsDamage)
{
    EXPECT_TRUE(isPlainTableText("GRAY LAB_L\n0 95\n50 x\n"));
    EXPECT_THROW(parsePlainTable("GRAY LAB_L\n0 95\n50 x\n"), QLDocumentError);
}

} // namespace
