// inkpeek linearize end to end: the curve file, the report, JSON, picture
// and refusals.

#include "support/RunProgram.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::string program = INKPEEK_PROGRAM;
const std::string data = INKPEEK_TEST_DATA;
// Ten inks, named in the header line that the first test expects back.
const std::string curves = data + "/linearize/ten-inks.quad";
// A wedge of 25 steps. The report and the comment in the written file show its name without the
// folder.
const std::string wedge = data + "/linearize/uneven-wedge-noisy.txt";

test::ProgramResult inkpeek(const std::vector<std::string>& arguments) { return test::runProgram(program, arguments); }

// Splits at newlines and keeps empty lines. Text after the last newline is dropped: "a\nb" gives
// only "a", so an output whose last line is not ended comes out one line short and fails the
// counts below.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(Linearize, WritesTheCurvesWithWhatMadeThemAndReports)
{
    test::TemporaryFolder folder;
    const auto result = inkpeek({ "linearize", curves, wedge, "-o", folder / "new.quad" });
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const auto lines = linesOf(test::readFile(folder / "new.quad"));
    // The header and the comment line, then for each of the ten inks a title line and 256 values:
    // 2 + 10 * 257 = 2572. The check is fatal because the lines are indexed next.
    ASSERT_EQ(lines.size(), 2u + 10 * 257);
    EXPECT_EQ(lines[0], "## QuadToneRIP K,C,M,Y,LC,LM,LK,LLK,V,LV");
    // The minus is the sign U+2212, not the ASCII hyphen that the JSON uses.
    EXPECT_EQ(lines[1], "# inkpeek linearize: uneven-wedge-noisy.txt, 25 steps, largest \u0394L* +7.4 at 30 % before, "
                        "\u22120.5 predicted");
    EXPECT_EQ(lines[2], "# K curve");
    const auto report = linesOf(result.out);
    ASSERT_EQ(report.size(), 5u) << result.out;
    EXPECT_EQ(report[0], "uneven-wedge-noisy.txt: 25 steps");
    EXPECT_EQ(report[1], "before:    largest \u0394L* +7.4 at 30 %, mean |\u0394L*| 3.8");
    EXPECT_TRUE(report[2].starts_with("predicted: largest \u0394L* \u22120.5 at ")) << report[2];
    EXPECT_TRUE(report[3].starts_with("warning: ")) << report[3];
    EXPECT_EQ(report[4], "wrote " + folder / "new.quad");
    // The same inputs give the same bytes; nothing else is left behind.
    ASSERT_EQ(inkpeek({ "linearize", curves, wedge, "-o", folder / "again.quad" }).exitStatus, 0);
    // The second run writes under another name, so equal bytes also show that the output's own
    // name does not get into the file.
    EXPECT_EQ(test::readFile(folder / "again.quad"), test::readFile(folder / "new.quad"));
    EXPECT_EQ(folder.entries(), (std::vector<std::string> { "again.quad", "new.quad" }));
}

TEST(Linearize, PrintsJsonWithTheFiguresAndWarnings)
{
    test::TemporaryFolder folder;
    const auto result = inkpeek({ "linearize", curves, wedge, "-o", folder / "new.quad", "--json" });
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // With --json the object takes the place of the report on standard output. Only the leading
    // digits are matched; the predicted -0.45 below is what the report rounds to 0.5.
    EXPECT_TRUE(result.out.starts_with(
        "{\"steps\":25,\"before\":{\"maxDeltaL\":7.40"))
        << result.out;
    for (const char* member : { "\"meanDeltaL\":", "\"at\":30}", ",\"predicted\":{\"maxDeltaL\":-0.45",
             "},\"warnings\":[\"the print hardly changes from 5 % to 10 %" })
        EXPECT_NE(result.out.find(member), std::string::npos) << member;
    EXPECT_TRUE(result.out.ends_with("]}\n"));
}

TEST(Linearize, DrawsThePictureBesideTheCurves)
{
    test::TemporaryFolder folder;
    const auto result = inkpeek({ "linearize", curves, wedge, "-o", folder / "new.quad", "--picture",
        folder / "change.png", "--size", "600x400", "--scale", "1", "--appearance", "dark" });
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // The first four bytes of the PNG signature; the hex escape ends at the P, which is no hex
    // digit.
    EXPECT_TRUE(test::readFile(folder / "change.png").starts_with("\x89PNG"));
    // --size without --picture is a usage error with status 2, unlike the status 1 of refused
    // input.
    EXPECT_EQ(inkpeek({ "linearize", curves, wedge, "-o", folder / "x.quad", "--size", "600x400" }).exitStatus, 2);
}

// One refused pair of inputs. An empty curvesText means the ten-ink file is used, so that only the
// wedge is at fault. CURVES and WEDGE in the message stand for the paths, which are known only
// once the test has its folder.
struct Refusal {
    const char* name;
    std::string curvesText;
    std::string wedgeText;
    // After "inkpeek: " and the path of the file named first in it.
    std::string message;
};

class LinearizeRefuses : public testing::TestWithParam<Refusal> { };

// Four steps that do run from 0 to 100, so only their number is wrong. fiveSteps has the least
// number allowed and the full range, which leaves the curve file as the reason in broken_quad.
// shortWedge has five steps but ends at 80.
const std::string fourSteps = "GRAY LAB_L\n0 95\n30 70\n60 45\n100 20\n";
const std::string fiveSteps = "GRAY LAB_L\n0 95\n30 70\n60 45\n80 30\n100 20\n";
const std::string shortWedge = "GRAY LAB_L\n0 95\n20 80\n40 60\n60 45\n80 30\n";

// One line, exit 1, nothing on stdout, and the output file neither made
// nor touched.
TEST_P(LinearizeRefuses, WithOneLineAndNoFile)
{
    const Refusal& c = GetParam();
    test::TemporaryFolder folder;
    const std::string curvesPath = c.curvesText.empty() ? curves : folder / "curves.quad";
    if (!c.curvesText.empty())
        test::writeFile(curvesPath, c.curvesText);
    test::writeFile(folder / "wedge.txt", c.wedgeText);
    // The output exists beforehand with known content, so a refusal that truncated or replaced it
    // would show.
    test::writeFile(folder / "new.quad", "kept");
    const auto result = inkpeek({ "linearize", curvesPath, folder / "wedge.txt", "-o", folder / "new.quad" });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    std::string expected = c.message;
    // Puts the real paths into the expected message. A marker the message lacks is skipped, as
    // most cases name one file; wedge_short_of_full_ink names both.
    for (const auto& [marker, path] : { std::pair { "CURVES", curvesPath }, std::pair { "WEDGE", folder / "wedge.txt" } }) {
        if (const auto at = expected.find(marker); at != std::string::npos)
            expected.replace(at, std::string(marker).size(), path);
    }
    EXPECT_EQ(result.err, "inkpeek: " + expected + "\n");
    EXPECT_EQ(test::readFile(folder / "new.quad"), "kept");
    // wedge.txt and new.quad, plus curves.quad when the case brings its own; a leftover temporary
    // file would raise the count.
    EXPECT_EQ(folder.entries().size(), c.curvesText.empty() ? 2u : 3u);
}

// In no_wedge there are five patches, enough by number, but all sit at tone 0, so they form no
// scale from paper to full ink.
INSTANTIATE_TEST_SUITE_P(Inputs, LinearizeRefuses,
    testing::Values(Refusal { "four_steps", "", fourSteps, "WEDGE: the wedge has 4 steps; at least 5 are needed" },
        Refusal { "no_wedge", "", "GRAY LAB_L\n0 95\n0 70\n0 45\n0 30\n0 20\n",
            "WEDGE: not a step wedge (one tone a patch, measured, from paper to full ink)" },
        Refusal { "wedge_short_of_full_ink", "", shortWedge,
            "cannot linearize \u201CCURVES\u201D with \u201CWEDGE\u201D: the wedge runs from 0 % to 80 %; a correction "
            "needs 0 to 100 %" },
        Refusal { "broken_quad", "## QuadToneRIP K\n# K curve\n1\n2\n", fiveSteps,
            "CURVES: The file is not a valid QuadToneRIP .quad curve file." },
        Refusal { "wedge_that_is_no_measurement", "", "hello\n",
            "WEDGE: Unsupported file type \u201C.txt\u201D." }),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

} // namespace
