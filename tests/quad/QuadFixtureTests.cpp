// Files written the way real curve files come: odd headers, line endings,
// stray bytes and damage. Each is read as the format rules say, whatever that
// yields.

#include "quad/parseQuadFile.h"

#include "model/QLDocumentError.h"
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <algorithm>

namespace {

using Names = std::vector<std::string>;

std::string readFixture(const std::string& name)
{
    std::ifstream stream(std::string(INKPEEK_TEST_DATA) + "/quad/" + name, std::ios::binary);
    EXPECT_TRUE(stream) << name;
    return { std::istreambuf_iterator<char>(stream), {} };
}

// As the loader hands text to the reader: UTF-8, else Latin-1.
QLQuadFile parseFixture(const std::string& name)
{
    const std::string bytes = readFixture(name);
    return parseQuadFile(platform::text::isValidUtf8(bytes) ? bytes : platform::text::latin1ToUtf8(bytes));
}

struct Fixture {
    const char* file;
    Names inkNames;
    // A fixture whose curves must equal another's, when there is one.
    const char* sameCurvesAs = nullptr;
};

class QuadFixtures : public testing::TestWithParam<Fixture> { };

TEST_P(QuadFixtures, ReadsAsTheRulesSay)
{
    const auto file = parseFixture(GetParam().file);
    EXPECT_EQ(file.inkNames, GetParam().inkNames);
    for (const auto& curve : file.curves) {
        EXPECT_EQ(curve.size(), 256u);
    }
    if (GetParam().sameCurvesAs) {
        EXPECT_EQ(file.curves, parseFixture(GetParam().sameCurvesAs).curves);
    }
}

const Names kcmy { "K", "C", "M", "Y" };
const Names eight { "K", "C", "M", "Y", "LC", "LM", "LK", "LLK" };

INSTANTIATE_TEST_SUITE_P(Files, QuadFixtures,
    testing::Values(
        Fixture { "four-inks.quad", kcmy },
        Fixture { "six-inks.quad", { "K", "C", "M", "Y", "LC", "LM" } },
        Fixture { "eight-inks.quad", eight },
        Fixture { "ten-inks.quad", { "K", "C", "M", "Y", "LC", "LM", "LK", "LLK", "OR", "GR" } },
        // One letter per ink; the markers name the curves.
        Fixture { "compact-header-without-commas.quad", { "K", "C", "M", "Y", "C", "M", "K" } },
        // Without markers the letters name them.
        Fixture { "compact-header-without-markers.quad", { "K", "C", "M", "Y", "LC", "LM", "LK" },
            "merge-tool-without-markers.quad" },
        Fixture { "merge-tool-without-markers.quad", { "K", "C", "M", "Y", "LC", "LM", "LK" } },
        Fixture { "merge-tool-crlf.quad", { "K", "C", "M", "Y", "LC", "LM", "LK" }, "merge-tool-without-markers.quad" },
        Fixture { "merge-tool-eof-byte.quad", { "K", "C", "M", "Y", "LC", "LM", "LK" },
            "merge-tool-without-markers.quad" },
        Fixture { "merged-without-markers.quad", kcmy, "four-inks.quad" },
        Fixture { "blank-lines-before-header.quad", kcmy, "four-inks.quad" },
        Fixture { "every-palette-colour.quad",
            { "MK", "PK", "C", "M", "Y", "LC", "LM", "LK", "LLK", "OR", "GR", "V", "R", "B", "GL", "T1", "T2" } },
        Fixture { "mk-first.quad", { "MK", "C", "M", "Y" } },
        Fixture { "markers-in-title-case.quad", kcmy, "four-inks.quad" },
        Fixture { "crlf-line-endings.quad", kcmy, "four-inks.quad" },
        Fixture { "mixed-line-endings.quad", kcmy, "four-inks.quad" },
        Fixture { "no-final-newline.quad", kcmy, "four-inks.quad" },
        Fixture { "hundreds-of-empty-lines-at-end.quad", kcmy, "four-inks.quad" },
        Fixture { "trailing-spaces.quad", { "K", "C" } },
        Fixture { "latin1-bytes-in-comments.quad", kcmy, "four-inks.quad" },
        // Reading stops at the damaged third curve.
        Fixture { "spreadsheet-error-in-third-curve.quad", { "K", "C" } },
        // The extra value becomes the next block's marker line; that block
        // then meets the real marker among its values and ends the reading.
        Fixture { "first-block-with-257-values.quad", { "K" } },
        // The end-of-file byte after the last value is whitespace.
        Fixture { "dos-eof-after-last-number.quad", kcmy, "four-inks.quad" }),
    [](const auto& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(QuadFixtures, LatinOneCommentsDoNotReachTheCurves)
{
    const auto file = parseFixture("latin1-bytes-in-comments.quad");
    EXPECT_EQ(file.headerLine, "## QuadToneRIP K,C,M,Y");
}

TEST(QuadFixtures, HeaderLineIsTheFirstLineThatIsNotBlank)
{
    EXPECT_EQ(parseFixture("blank-lines-before-header.quad").headerLine, "## QuadToneRIP K,C,M,Y");
    EXPECT_EQ(parseFixture("compact-header-without-markers.quad").headerLine, "## QuadToneRIP KCMYcmk");
}

class QuadFixturesRefused : public testing::TestWithParam<const char*> { };

TEST_P(QuadFixturesRefused, AreNotQuadFiles)
{
    EXPECT_THROW(parseFixture(GetParam()), QLDocumentError);
}

INSTANTIATE_TEST_SUITE_P(Files, QuadFixturesRefused,
    testing::Values("first-block-with-255-values.quad"),
    [](const auto& info) {
        std::string name = info.param;
        name = name.substr(0, name.find('.'));
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
