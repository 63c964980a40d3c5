// inkpeek compare end to end: report, JSON, picture, refusals.

#include "support/ImageSurface.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Writes small input files with known differences, runs the built program's `compare` on them and
// checks the status, the printed text and the files left behind. quadText and profileText make the
// inputs, and Folder holds them for the length of one test. The numbers are chosen so that the
// expected differences can be worked out by hand. Status 1 stands for files that cannot be read or
// compared, and 2 for a wrong command line.
const std::string program = INKPEEK_PROGRAM;

test::ProgramResult inkpeek(const std::vector<std::string>& arguments) { return test::runProgram(program, arguments); }

// A directory of its own for each object, removed with its contents when the object ends. It
// should stay where it was made, since a copy would remove the same directory.
class Folder {
public:
    Folder()
    {
        // mkdtemp writes the chosen name over the X's, so it needs an array it may change, not a
        // string literal.
        char path[] = "/tmp/inkpeek-compare-test.XXXXXX";
        m_path = mkdtemp(path);
    }
    ~Folder()
    {
        // With an error code remove_all reports failure there instead of throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the path is handed to the program.
        std::ofstream(*this / name, std::ios::binary) << bytes;
        return *this / name;
    }

    std::size_t entryCount() const
    {
        std::size_t count = 0;
        DIR* directory = opendir(m_path.c_str());
        // Names with a leading dot add 0, which leaves out "." and ".." but would also leave out a
        // hidden file.
        while (dirent* entry = readdir(directory))
            count += entry->d_name[0] != '.';
        closedir(directory);
        return count;
    }

private:
    std::string m_path;
};

// A .quad file of 256-value curves; `curve(ink, input)` gives each value.
template<typename Curve>
std::string quadText(const std::vector<std::string>& inks, Curve curve)
{
    std::ostringstream text;
    text << "## QuadToneRIP ";
    for (std::size_t i = 0; i < inks.size(); ++i)
        text << (i ? "," : "") << inks[i];
    text << "\n";
    for (const auto& ink : inks) {
        text << "# " << ink << " curve\n";
        // Streams print six significant digits, just enough for the largest half value used here,
        // 34566.5 at input 109.
        for (int input = 0; input < 256; ++input)
            text << curve(ink, input) << "\n";
    }
    return text.str();
}

// A profile with the single ink K and one sample for each entry of `labs`, in the same order, so
// that samples pair up by position.
std::string profileText(const std::vector<std::array<double, 3>>& labs)
{
    std::ostringstream text;
    text << R"({"version": 3, "profileName": "P", "inkComponents": [{"name": "K"}], "samples": [)";
    for (std::size_t i = 0; i < labs.size(); ++i)
        text << (i ? "," : "") << R"({"L":)" << labs[i][0] << R"(,"a":)" << labs[i][1] << R"(,"b":)" << labs[i][2] << "}";
    text << "]}";
    return text.str();
}

const char* const softProof = R"([{"L": 95, "a": 0, "b": -2}, {"L": 50, "a": 1, "b": 0}, {"L": 12, "a": 0, "b": 1}])";

// Before: K and LK straight lines. After: K 10 points higher over the inputs
// 100…109 (6553.5/655.35 is exactly 10), LK gone, OR new.
struct LinearizationPair {
    // Must stay the first member: the two paths below are set by writing into it, and members are
    // set in the order they are declared.
    Folder folder;
    // 255 × 257 is 65535, so the line runs over the full 16-bit range.
    std::string before = folder.write("before.quad", quadText({ "K", "LK" }, [](const std::string&, int i) { return i * 257; }));
    std::string after = folder.write("after.quad", quadText({ "K", "OR" }, [](const std::string& ink, int i) {
        return i * 257 + (ink == "K" && i >= 100 && i <= 109 ? 6553.5 : 0);
    }));
};

TEST(CompareProgram, JsonHasTheDocumentedShape)
{
    LinearizationPair files;
    const auto result = inkpeek({ "compare", files.before, files.after, "--json" });
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The ten raised inputs tie at 10 points and the first is reported: 100/255 is 39.2157 %. The
    // mean is taken over all 256 inputs, 10 × 10 / 256 = 0.390625. An ink found on one side only
    // gets no numbers.
    EXPECT_EQ(result.out,
        R"({"a":{"name":"before","kind":"quad"},"b":{"name":"after","kind":"quad"},)"
        R"("curves":[{"ink":"K","maxDifference":10,"at":39.21568627450981,"meanAbsoluteDifference":0.390625},)"
        R"({"ink":"LK","onlyIn":"a"},{"ink":"OR","onlyIn":"b"}],"colors":[]})"
        "\n");
}

TEST(CompareProgram, ReportHasALineACurveAndASetOfColours)
{
    Folder folder;
    const auto a = folder.write("a.vlp",
        std::string(R"({"processName": "First", "correctionCurveArray": [0, 0.5, 1], "targetCIELab": )") + softProof + "}");
    const auto b = folder.write("b.vlp",
        std::string(R"({"processName": "Second", "correctionCurveArray": [0, 0.45, 1], "targetCIELab": )") + softProof + "}");
    const auto result = inkpeek({ "compare", a, b });
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // The curves lie 5 points apart at exactly 50 %, but the nearest of the 256 inputs is 127, or
    // 49.8 %, where the gap is 4.98. Both files hold the same colours, hence the zeros.
    EXPECT_EQ(result.out,
        "A  First  \u2014  VLP Linearization Process\n"
        "B  Second  \u2014  VLP Linearization Process\n"
        "\nCurves: largest change B \u2212 A in percentage points, at input, mean absolute change\n"
        "  CORRECTION    -4.98 at  49.8 %   mean 2.49\n"
        "\nColours: \u0394E00 between A and B\n"
        "  ramp  3 stops   mean 0.00   p95 0.00   max 0.00 at stop 0\n");
}

// Grey wedges of 5 and 6 steps: B is 3 L* lighter from 40 to 50 %, 2 a* redder
// and 5 b* yellower.
struct WedgePair {
    Folder folder;
    std::string a = folder.write("a.cgats",
        "CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nLAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
        "NUMBER_OF_SETS 5\nBEGIN_DATA\n95 0 0\n70 0 0\n45 0 0\n25 0 0\n5 0 0\nEND_DATA\n");
    // With the steps spread evenly over tone, A at 40 % lies between 70 and 45, at 55, and B is at
    // its third step, 58: 3 lighter. At 50 % it is 48 against 45, still 3, and the first such tone
    // is reported.
    std::string b = folder.write("b.cgats",
        "CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nLAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
        "NUMBER_OF_SETS 6\nBEGIN_DATA\n95 2 5\n76 2 5\n58 2 5\n38 2 5\n21 2 5\n5 2 5\nEND_DATA\n");
};

TEST(CompareProgram, WedgesReportLightnessAndToneByTone)
{
    WedgePair files;
    const auto report = inkpeek({ "compare", files.a, files.b });
    EXPECT_EQ(report.exitStatus, 0) << report.err;
    EXPECT_NE(report.out.find("\nWedge: B \u2212 A by tone\n"
                              "  largest \u0394L*    +3.00 at  40.0 %  (B lighter)\n"
                              "  mean \u0394a*       +2.00\n"
                              "  mean \u0394b*       +5.00  (B warmer)\n"),
        std::string::npos)
        << report.out;
    const auto json = inkpeek({ "compare", files.a, files.b, "--json" });
    EXPECT_EQ(json.exitStatus, 0) << json.err;
    // A wedge has an object of its own in the JSON, and its steps do not appear as a colour set.
    EXPECT_NE(json.out.find(R"("colors":[],"wedge":{"maxDeltaL":3,"at":40,"meanDeltaA":2,"meanDeltaB":5}})"),
        std::string::npos)
        << json.out;
}

TEST(CompareProgram, SamplesPairByIndexInJson)
{
    Folder folder;
    // Sharma, Wu and Dalal (2005) pairs 17 to 20; the largest, 31.9030, is the third.
    const auto a = folder.write("a.kvr", profileText({ { 50, 2.5, 0 }, { 50, 2.5, 0 }, { 50, 2.5, 0 }, { 50, 2.5, 0 } }));
    const auto b = folder.write("b.kvr", profileText({ { 73, 25, -18 }, { 61, -5, 29 }, { 56, -27, -3 }, { 58, 24, 15 } }));
    const auto result = inkpeek({ "compare", a, b, "--json" });
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // The text searched for ends after two decimals, so further digits of the mean may follow.
    // `maxAt` below counts from 0, which makes the third pair 2.
    EXPECT_NE(result.out.find(R"("curves":[],"colors":[{"set":"samples","pairs":4,"meanDeltaE00":25.35)"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find(R"("maxDeltaE00":31.903)"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(R"("maxAt":2})"), std::string::npos) << result.out;
}

// Two files and the reason they cannot be compared. The bytes must be readable for the extension
// in each name, or the program would report a broken file instead.
struct Refusal {
    const char* name;
    const char* fileA;
    std::string bytesA;
    const char* fileB;
    std::string bytesB;
    const char* reason;
};

class CompareRefuses : public testing::TestWithParam<Refusal> { };

TEST_P(CompareRefuses, NamesBothFilesAndWritesNothing)
{
    const auto& c = GetParam();
    Folder folder;
    const auto a = folder.write(c.fileA, c.bytesA);
    const auto b = folder.write(c.fileB, c.bytesB);
    // Report, JSON and picture have to refuse in the same way. Naming the vector type in the first
    // entry lets the bare braces after it become vectors too.
    for (const auto& extra : { std::vector<std::string> {}, { "--json" }, { "-o", folder / "out.png" } }) {
        std::vector<std::string> arguments { "compare", a, b };
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const auto result = inkpeek(arguments);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "inkpeek: cannot compare \u201C" + a + "\u201D with \u201C" + b + "\u201D: " + c.reason + "\n");
        // Just the two inputs, so a refused picture leaves no file behind, not even an empty one.
        EXPECT_EQ(folder.entryCount(), 2u);
    }
}

const std::string oneQuad = quadText({ "K" }, [](const std::string&, int i) { return i * 257; });

INSTANTIATE_TEST_SUITE_P(Pairs, CompareRefuses,
    testing::Values(
        Refusal { "profile_and_quad", "p.kvr", profileText({ { 50, 0, 0 } }), "k.quad", oneQuad,
            "they hold no curves or colours of the same sort" },
        Refusal { "profiles_of_different_sizes", "p.kvr", profileText({ { 50, 0, 0 } }), "q.kvr",
            profileText({ { 50, 0, 0 }, { 60, 0, 0 } }), "their samples differ in number (1 and 2)" },
        Refusal { "no_ink_in_common", "k.quad", oneQuad, "c.kvrc",
            R"({"ink": "C", "inkList": ["C", "LC"], "quad": [[0, 65535], [0, 30000]]})", "they have no ink in common" }),
    [](const auto& info) { return std::string(info.param.name); });

// An unfinished JSON text fails on reading, before any comparison, so the message names that file
// alone and not the pair.
TEST(CompareProgram, AnUnreadableFileIsNamed)
{
    LinearizationPair files;
    const auto broken = files.folder.write("broken.vlp", "{");
    const auto result = inkpeek({ "compare", files.before, broken });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "inkpeek: " + broken + ": Could not read the file as a VLP linearization process.\n");
}

struct Usage {
    const char* name;
    std::vector<std::string> arguments;
};

class CompareUsage : public testing::TestWithParam<Usage> { };

TEST_P(CompareUsage, IsAUsageError)
{
    LinearizationPair files;
    std::vector<std::string> arguments { "compare" };
    // "A" and "B" stand for the two written files, whose paths are not known until the test runs.
    // Other arguments pass through as they are.
    for (const auto& argument : GetParam().arguments)
        arguments.push_back(argument == "A" ? files.before : argument == "B" ? files.after : argument);
    const auto result = inkpeek(arguments);
    EXPECT_EQ(result.exitStatus, 2) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(files.folder.entryCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Arguments, CompareUsage,
    testing::Values(Usage { "one_file", { "A" } }, Usage { "three_files", { "A", "B", "B" } },
        Usage { "size_without_output", { "A", "B", "--size", "400x300" } },
        Usage { "output_of_unknown_format", { "A", "B", "-o", "/tmp/x.gif" } },
        Usage { "scale_out_of_range", { "A", "B", "-o", "/tmp/x.png", "--scale", "40" } }),
    [](const auto& info) { return std::string(info.param.name); });

// Help that was asked for goes to stdout with status 0, unlike the usage errors above.
TEST(CompareProgram, HelpExitsZero)
{
    const auto result = inkpeek({ "compare", "--help" });
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.out.find("--json"), std::string::npos);
}

struct PictureCase {
    const char* name;
    const char* output;
    const char* magic;
};

class ComparePicture : public testing::TestWithParam<PictureCase> { };

TEST_P(ComparePicture, IsWrittenInTheAskedFormatAndNothingPrinted)
{
    LinearizationPair files;
    const auto output = files.folder / GetParam().output;
    const auto result = inkpeek({ "compare", files.before, files.after, "-o", output, "--size", "600x400" });
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "");
    std::ifstream file(output, std::ios::binary);
    // Starts as eight zero bytes, so a missing or shorter file leaves zeros that match none of the
    // expected beginnings.
    std::string start(8, '\0');
    file.read(start.data(), 8);
    EXPECT_TRUE(start.starts_with(GetParam().magic)) << start;
}

// The escape \x89 ends before the P, which is no hexadecimal digit; a letter from A to F there
// would be read as part of it.
INSTANTIATE_TEST_SUITE_P(Formats, ComparePicture,
    testing::Values(PictureCase { "png", "c.png", "\x89PNG" }, PictureCase { "svg", "c.svg", "<?xml" },
        PictureCase { "pdf", "c.pdf", "%PDF" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
