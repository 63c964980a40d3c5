#include "platform/cgats/CgatsTable.h"

#include <gtest/gtest.h>

#include <chrono>

using platform::cgats::ReadFailure;
using platform::cgats::readFirstTable;

namespace {

std::string table(const std::string& header, int sets)
{
    std::string text = "CGATS.17\n" + header + "NUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nLAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
        + "NUMBER_OF_SETS " + std::to_string(sets) + "\nBEGIN_DATA\n";
    for (int i = 0; i < sets; ++i)
        text += "50 0 0\n";
    return text + "END_DATA\n";
}

TEST(CgatsTable, ReadsPropertiesFieldsAndCells)
{
    const auto result = readFirstTable(table("ORIGINATOR \"me\"\nKEYWORD \"MINE\"\nMINE 0x1F\n", 2));
    ASSERT_TRUE(result.table);
    EXPECT_EQ(result.table->sheetType, "CGATS.17");
    EXPECT_EQ(result.table->fields, (std::vector<std::string> { "LAB_L", "LAB_A", "LAB_B" }));
    ASSERT_EQ(result.table->rows.size(), 2u);
    EXPECT_EQ(result.table->rows[1][0], "50");
    // The parser reads a hexadecimal number and keeps its decimal value.
    const auto& properties = result.table->properties;
    EXPECT_NE(std::find(properties.begin(), properties.end(), std::pair<std::string, std::string> { "MINE", "31" }),
        properties.end());
}

// Of a keyword of name-value pairs, the library lets us read the first pair.
TEST(CgatsTable, PairKeywordShowsItsFirstPair)
{
    const auto result = readFirstTable(table("WEIGHTING_FUNCTION \"name,D50;observer,2\"\n", 1));
    ASSERT_TRUE(result.table);
    EXPECT_EQ(result.table->properties.front(), (std::pair<std::string, std::string> { "WEIGHTING_FUNCTION", "name,D50" }));
}

// LittleCMS 2.14 reads a number with an exponent and no decimal point ("1e3")
// as an identifier glued to the one before it; the reader above then refuses
// the cell as not a number instead of taking a wrong value.
TEST(CgatsTable, ExponentWithoutPointComesBackGarbled)
{
    const std::string text = "CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nLAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                             "NUMBER_OF_SETS 1\nBEGIN_DATA\n50 1e3 1.5e3\nEND_DATA\n";
    const auto result = readFirstTable(text);
    ASSERT_TRUE(result.table);
    EXPECT_NE(result.table->rows[0][1], "1e3");
    EXPECT_NE(result.table->rows[0][1], "1000");
    EXPECT_EQ(result.table->rows[0][2], "1500");
}

// A header of more keywords than any measurement file has would cost the
// parser time that grows with their square; it is refused at once.
TEST(CgatsTable, RefusesAHeaderOfTooManyKeywords)
{
    std::string header;
    for (std::size_t i = 0; i < platform::cgats::kMaximumHeaderWords; ++i)
        header += "K" + std::to_string(i) + " 1\n";
    const auto start = std::chrono::steady_clock::now();
    const auto result = readFirstTable(table(header, 1));
    EXPECT_FALSE(result.table);
    EXPECT_EQ(result.failure, ReadFailure::tooLarge);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(CgatsTable, RefusesMoreTablesThanMeasurementsUse)
{
    std::string text;
    for (std::size_t i = 0; i <= platform::cgats::kMaximumTables; ++i)
        text += table("", 1);
    EXPECT_EQ(readFirstTable(text).failure, ReadFailure::tooLarge);
}

TEST(CgatsTable, NeverFollowsAnIncludeInAnySpelling)
{
    for (const char* directive : { ".INCLUDE", ".include", "$INCLUDE", "$Include" }) {
        const auto result = readFirstTable(table(std::string(directive) + " \"/dev/zero\"\n", 1));
        EXPECT_FALSE(result.table) << directive;
        EXPECT_EQ(result.failure, ReadFailure::notCgats) << directive;
    }
}

} // namespace
