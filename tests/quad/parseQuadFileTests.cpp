/*
 * Tests parseQuadFile on texts put together from a header line, marker lines and runs of 256
 * values. A text with a K or MK marker is read as blocks, each a marker and its values; without
 * one, the numbers are taken in order and cut into curves of 256. The header limits how many
 * curves are read and names those whose marker gives no name. Damage after the first full curve
 * ends the reading and keeps what came before; damage before that refuses the file with
 * QLDocumentError.
 */
#include "quad/parseQuadFile.h"

#include "model/QLDocumentError.h"
#include "quad/QuadText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace quadtext;
using Names = std::vector<std::string>;

// The names also fix how many curves are expected, so a case where reading stops early simply
// lists fewer of them.
struct Accepted {
    const char* name;
    std::string text;
    Names inkNames;
};

class QuadReaderAccepts : public testing::TestWithParam<Accepted> { };

TEST_P(QuadReaderAccepts, ReadsCurves)
{
    const QLQuadFile file = parseQuadFile(GetParam().text);
    EXPECT_EQ(file.inkNames, GetParam().inkNames);
    // Checked apart from the names, so that a name without a curve, or a curve without a name, is
    // noticed.
    ASSERT_EQ(file.curves.size(), GetParam().inkNames.size());
    for (const auto& curve : file.curves) {
        EXPECT_EQ(curve.size(), 256u);
    }
}

// An extra blank line between blocks is taken as the next marker; the real marker then stands
// where a number should be and ends the reading. A bare "#" takes the header name at its position,
// unchanged, so "K, c" gives "c", while names from markers are upper-cased. In a compact header a
// lower-case letter gets an L in front: KCMYcmky names K, C, M, Y, LC, LM, LK, LY, and a ninth
// block is ignored. One unknown letter, as in KCMYcmkx, makes the whole word a single ink.
INSTANTIATE_TEST_SUITE_P(Texts, QuadReaderAccepts,
    testing::Values(
        Accepted { "comments_before_first_curve",
            header("K") + "# comment one\n\n# comment two\n" + block("# K curve"), { "K" } },
        Accepted { "four_blocks_named_by_markers",
            header("K,C,M,Y") + block("# K curve") + block("# C curve") + block("# M curve") + block("# Y curve"),
            { "K", "C", "M", "Y" } },
        Accepted { "header_caps_the_count",
            header("K,C") + block("# K curve") + block("# C curve") + block("# M curve") + block("# Y curve")
                + block("# LC curve") + block("# LM curve") + block("# LK curve") + block("# LLK curve"),
            { "K", "C" } },
        Accepted { "damaged_block_ends_reading",
            header("K,C,M,Y,LC,LM,LK,LLK") + block("# K curve") + block("# C curve") + block("# M curve")
                + "# Y curve\n" + values().replace(0, 1, "x"),
            { "K", "C", "M" } },
        Accepted { "names_come_from_markers",
            header("K,C,M") + block("# K curve") + block("# Cyan curve"), { "K", "CYAN" } },
        Accepted { "empty_marker_takes_header_name_as_written",
            header("K, c") + block("# K curve") + block("#"), { "K", "c" } },
        Accepted { "curve_only_marker_takes_header_name",
            header("K,LK") + block("# K curve") + block("# curve"), { "K", "LK" } },
        Accepted { "marker_names_upper_cased",
            header("K,LK,X") + block("# K curve") + block("# LK curve") + block("# lightblack curve"),
            { "K", "LK", "LIGHTBLACK" } },
        Accepted { "bare_mk_marker_starts_curves", header("MK") + block("MK"), { "MK" } },
        Accepted { "lower_case_marker", header("K") + block("# k Curve"), { "K" } },
        Accepted { "marker_trimmed_of_tabs", header("K,C") + block("# K curve") + block("\t# C curve\t"),
            { "K", "C" } },
        Accepted { "extra_line_between_blocks_ends_reading",
            header("K,C,M") + block("# K curve") + "\n" + block("# C curve") + block("# M curve"), { "K" } },
        Accepted { "header_pieces_trimmed_and_empty_ones_dropped",
            "## QuadToneRIP  K , C,,M\n" + block("# K curve") + block("#") + block("#"), { "K", "C", "M" } },
        Accepted { "space_only_piece_counts_as_empty_name",
            "## QuadToneRIP K, ,M\n" + block("# K curve") + block("#"), { "K", "" } },
        Accepted { "compact_header_is_an_ink_per_letter", header("KCMYcmk") + block("# K curve") + block("# C curve"),
            { "K", "C" } },
        Accepted { "compact_header_names_empty_markers",
            header("KCMYcmky") + block("# K curve") + block("#") + block("#") + block("#") + block("#") + block("#")
                + block("#") + block("#") + block("#"),
            { "K", "C", "M", "Y", "LC", "LM", "LK", "LY" } },
        Accepted { "compact_header_with_another_letter_is_one_ink", header("KCMYcmkx") + block("# K curve") + block("#"),
            { "K" } },
        Accepted { "compact_header_must_start_with_kcmy", header("KMCYcmk") + block("# K curve") + block("#"), { "K" } },
        Accepted { "blank_lines_before_header",
            "\n \t\r\n\u00A0\u2028\n\x1a\n" + header("K,C") + block("# K curve") + block("# C curve"), { "K", "C" } },
        // Without a K or MK marker: comment lines skipped, 256 numbers a curve.
        Accepted { "no_k_or_mk_marker", header("C") + block("# C curve"), { "C" } },
        Accepted { "tab_inside_marker", header("K") + block("#\tK curve"), { "K" } },
        Accepted { "no_marker_comments_and_blank_lines_skipped_anywhere",
            header("K, lc,M") + "# merge\n\n  # limit 95.0\n" + values() + "\t\n# next\n" + values() + values(),
            { "K", "lc", "M" } },
        Accepted { "no_marker_header_caps_the_count", header("K") + values() + values(), { "K" } },
        Accepted { "no_marker_short_last_curve_dropped", header("K,C") + values() + "1\n2\n", { "K" } },
        Accepted { "no_marker_line_of_letters_ends_reading", header("K,C,M") + values() + "abc\n" + values() + values(),
            { "K" } },
        Accepted { "no_marker_compact_header",
            header("KCMYcmk") + values() + values() + values() + values() + values() + values() + values(),
            { "K", "C", "M", "Y", "LC", "LM", "LK" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuadReader, KeepsValuesAsWritten)
{
    std::string text = header("K") + "# K curve\n";
    // Spaces, tabs, no-break spaces, line separators and the end-of-file byte may surround a
    // number. The values themselves are neither rounded nor limited, hence -3 and 65535.5.
    const std::vector<std::string> lines { " 1 ", "\t2\t", "-3", "1e3", "65535.5", "0x10", "\u00A07\u2028",
        "12345\x1a", "\x1a 9 \x1a\t" };
    for (const auto& line : lines)
        text += line + "\n";
    // Fills the block up to 256 lines, since a short first block would be refused before any value
    // could be compared.
    for (size_t i = lines.size(); i < 256; ++i)
        text += "0\n";
    const auto file = parseQuadFile(text);
    const std::vector<double> first(file.curves[0].begin(), file.curves[0].begin() + 9);
    EXPECT_EQ(first, (std::vector<double> { 1, 2, -3, 1000, 65535.5, 16, 7, 12345, 9 }));
}

TEST(QuadReader, LineEndingsDoNotMatter)
{
    // The second curve starts at 9 and not 0, so the two curves differ and a mix-up between them
    // would show.
    const std::string lf = header("K,C") + "# note\n" + block("# K curve") + block("# C curve", 9);
    std::string crlf, cr;
    // Builds the same text twice more, with each line feed turned into a carriage return and line
    // feed, or into a carriage return alone.
    for (char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    const auto expected = parseQuadFile(lf);
    EXPECT_EQ(expected.headerLine, "## QuadToneRIP K,C");
    // Compares the whole result, header line included, so a carriage return left at the end of the
    // header would fail here.
    EXPECT_EQ(parseQuadFile(crlf), expected);
    EXPECT_EQ(parseQuadFile(cr), expected);
    // The final line break is optional.
    EXPECT_EQ(parseQuadFile(lf.substr(0, lf.size() - 1)), expected);
}

// Without markers the numbers run on from one curve into the next, across
// comment lines, and the end-of-file byte is whitespace there too.
TEST(QuadReader, CurvesWithoutMarkersTakeTheNumbersInOrder)
{
    std::string text = header("K,C") + "# merge\n" + values(0) + "# C\n" + values(1000);
    // Puts the end-of-file byte in place of the last line break, so the final line is 1255
    // followed by that byte and must still count as the 256th number.
    text.back() = '\x1a';
    const auto file = parseQuadFile(text);
    // Stops here on a wrong count, because the lines below index both curves.
    ASSERT_EQ(file.curves.size(), 2u);
    EXPECT_EQ(file.curves[0].front(), 0);
    EXPECT_EQ(file.curves[0].back(), 255);
    EXPECT_EQ(file.curves[1].front(), 1000);
    EXPECT_EQ(file.curves[1].back(), 1255);
    EXPECT_EQ(file.headerLine, "## QuadToneRIP K,C");
}

// A marker anywhere selects the marker rules, even after numbers that the
// rules without markers would have read.
TEST(QuadReader, MarkerAnywhereMeansBlocks)
{
    // The first 256 numbers stand before the marker and are skipped like comment lines, so the
    // curve starts at 7 and not at 0.
    const auto file = parseQuadFile(header("K,C") + values() + block("# K curve", 7));
    ASSERT_EQ(file.inkNames, (Names { "K" }));
    EXPECT_EQ(file.curves[0].front(), 7);
}

TEST(QuadReader, HeaderLineKeptUntrimmed)
{
    const auto file = parseQuadFile("## QuadToneRIP K,C  \t\n" + block("# K curve"));
    // Only the line break is cut off; the trailing spaces and tab stay in the stored header.
    EXPECT_EQ(file.headerLine, "## QuadToneRIP K,C  \t");
}

struct Refused {
    const char* name;
    std::string text;
};

class QuadReaderRefuses : public testing::TestWithParam<Refused> { };

TEST_P(QuadReaderRefuses, RefusesText)
{
    try {
        parseQuadFile(GetParam().text);
        // Reached only when nothing was thrown. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "accepted";
    } catch (const QLDocumentError& error) {
        EXPECT_EQ(error.errorCase(), QLDocumentError::Case::notAQuadFile);
        // The wording is pinned too, so a change to the message has to be made here as well.
        EXPECT_EQ(error.errorDescription(), "The file is not a valid QuadToneRIP .quad curve file.");
    }
}

// values().substr(2) drops the first line, "0" and its break, so the bad line written before it
// takes that place and the block still has 256 lines. The refusal can then come only from what the
// line holds, not from the count. An empty line counts as a bad value inside a block, although
// blank lines are skipped when there are no markers.
INSTANTIATE_TEST_SUITE_P(Texts, QuadReaderRefuses,
    testing::Values(
        Refused { "empty_text", "" },
        Refused { "header_without_inks", "## QuadToneRIP\n" + block("# K curve") },
        Refused { "header_with_only_spaces", "## QuadToneRIP   \n" + block("# K curve") },
        Refused { "header_with_only_a_comma", "## QuadToneRIP ,\n" + block("# K curve") },
        Refused { "header_in_other_case", "## quadtonerip K\n" + block("# K curve") },
        Refused { "space_before_header", " ## QuadToneRIP K\n" + block("# K curve") },
        Refused { "only_blank_lines", "\n \n\t\x1a\n" },
        Refused { "comment_line_before_header", "# curves\n" + header("K") + block("# K curve") },
        Refused { "no_marker_and_too_few_numbers", header("K") + "# merge\n1\n2\n3\n" },
        Refused { "no_marker_and_letters_before_numbers", header("K") + "abc\n" + values() },
        Refused { "first_block_with_a_line_of_letters",
            header("K") + "# K curve\n" + values().replace(0, 1, "abc") },
        Refused { "first_block_cut_short", header("K") + "# K curve\n1\n2\n3\n" },
        Refused { "thousands_comma_in_first_block", header("K") + "# K curve\n1,000\n" + values().substr(2) },
        Refused { "space_inside_number", header("K") + "# K curve\n1 000\n" + values().substr(2) },
        Refused { "empty_value_line", header("K") + "# K curve\n\n" + values().substr(2) }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
