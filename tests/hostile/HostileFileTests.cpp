// Hostile files through the whole program: `inkpeek render` either previews
// the file or refuses it with its exact message, within the time and memory
// stated in the table, and leaves nothing but the requested image behind.
//
// The bounds were measured with getrusage on the child (peak resident set,
// user plus system time) on a 2-core CI machine and hold about twice the
// measured value. Sanitizer builds run the table with the time bounds
// multiplied and without the memory bounds, which the sanitizers' own
// bookkeeping dwarfs.

#include "ChildProcess.h"
#include "HostileFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace hostile {
namespace {

class Folder {
public:
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "inkpeek-hostile-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
        // Others may pass through, for the case run without privileges.
        fs::permissions(m_path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }
    ~Folder() { fs::remove_all(m_path); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const fs::path& path() const { return m_path; }

    std::set<std::string> names() const
    {
        std::set<std::string> result;
        for (const auto& entry : fs::directory_iterator(m_path))
            result.insert(entry.path().filename().string());
        return result;
    }

private:
    fs::path m_path;
};

// The exact messages of the table.
std::string decodeFailed(const std::string& label) { return "Could not read the file as a " + label + "."; }
const std::string kNotAQuadFile = "The file is not a valid QuadToneRIP .quad curve file.";
std::string couldNotOpen(const std::string& name, const std::string& because)
{
    return "The file \u201C" + name + "\u201D couldn\u2019t be opened because " + because + ".";
}
const std::string kPreviews; // an empty message: the file previews

struct HostileCase {
    const char* name;
    std::string fileName;
    std::function<void(const fs::path&)> make;
    std::string message; // the exact refusal, or kPreviews
    double maxMiB;       // peak resident set of the child
    double maxSeconds;   // user plus system time of the child
};

std::ostream& operator<<(std::ostream& out, const HostileCase& c) { return out << c.name; }

std::function<void(const fs::path&)> text(std::string content)
{
    return [content = std::move(content)](const fs::path& path) { writeText(path, content); };
}

std::function<void(const fs::path&)> repeated(std::string head, std::string piece, std::size_t count, std::string tail)
{
    return [=](const fs::path& path) { writeRepeated(path, head, piece, count, tail); };
}

std::string names(std::size_t count, const std::string& name)
{
    std::string list;
    for (std::size_t i = 0; i < count; ++i)
        list += (i ? "," : "") + name;
    return list;
}

// 256 values of a curve in JSON.
std::string jsonCurve(const std::string& value)
{
    std::string curve = "[";
    for (int i = 0; i < 256; ++i)
        curve += (i ? "," : "") + value;
    return curve + "]";
}

const std::string kAwkwardName
    = "\\u0000\\u0001\\u0007\\b\\t\\n\\r\\u001b[31m\\u007f\\u0085\\u2028\\u202e\\u200f"
      "\u05E2\u05D1\u05E8\u05D9\u05EA \u0627\u0644\u0639\u0631\u0628\u064A\u0629 \\u202d\\u2066LTR\\u2069 %s %n <b>&amp;";

class HostileFile : public testing::TestWithParam<HostileCase> { };

TEST_P(HostileFile, previewsOrRefusesWithinBounds)
{
    const HostileCase& c = GetParam();
    const Folder folder;
    const fs::path input = folder.path() / c.fileName;
    c.make(input);
    const fs::path output = folder.path() / "out.png";

    const ChildResult result = runChild({ INKPEEK_PROGRAM, "render", input.string(), "-o", output.string() },
        { .timeoutSeconds = kSanitized ? 120 : 30, .whileRunning = {} });

    ASSERT_FALSE(result.timedOut) << "still running after " << result.wallSeconds << " s";
    std::cout << "[ measured ] " << c.name << ": " << result.peakMiB << " MiB, " << result.cpuSeconds
              << " s cpu, " << result.wallSeconds << " s wall\n";
    if (c.message.empty()) {
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
        std::ifstream png(output, std::ios::binary);
        char signature[8] {};
        png.read(signature, sizeof signature);
        EXPECT_EQ(std::string(signature, sizeof signature), "\x89PNG\r\n\x1A\n");
    } else {
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.err, "inkpeek: " + c.message + "\n");
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(fs::exists(output));
    }
    // Nothing beside the input and the requested image.
    std::set<std::string> expected { c.fileName };
    if (c.message.empty())
        expected.insert("out.png");
    EXPECT_EQ(folder.names(), expected);

    EXPECT_LE(result.cpuSeconds, c.maxSeconds * (kSanitized ? 8 : 1));
    if (!kSanitized) {
        EXPECT_LE(result.peakMiB, c.maxMiB);
    }
}

const std::string kHeader8 = "## QuadToneRIP K,C,M,Y,LC,LM,LK,LLK";

// Measurement files.
const std::string kNotMeasurement = "The file is not a valid CGATS or IT8 measurement file.";

std::string measurementHead(std::size_t sets, const std::string& header = "")
{
    return "CGATS.17\n" + header + "NUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B\n"
        + "END_DATA_FORMAT\nNUMBER_OF_SETS " + std::to_string(sets) + "\nBEGIN_DATA\n";
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFile,
    testing::Values(
        // Nothing at all.
        HostileCase { "empty_kvr", "empty.kvr", text(""), decodeFailed("KVR ink profile"), 40, 1 },
        HostileCase { "empty_vrx", "empty.vrx", text(""), decodeFailed("VardaneChrome Profile"), 40, 1 },
        HostileCase { "empty_quad", "empty.quad", text(""), kNotAQuadFile, 40, 1 },
        // Not a regular file: refused by the read without waiting on it.
        HostileCase { "directory", "folder.vlp", [](const fs::path& p) { fs::create_directory(p); },
            couldNotOpen("folder.vlp", "it is a folder"), 40, 1 },
        HostileCase { "named_pipe", "pipe.quad",
            [](const fs::path& p) {
                if (::mkfifo(p.c_str(), 0644) != 0)
                    throw std::runtime_error("mkfifo failed");
            },
            couldNotOpen("pipe.quad", "it is not a regular file"), 40, 1 },
        // Bytes that break JSON's rules inside strings, and depth.
        HostileCase { "invalid_utf8_in_string", "bad.vlp", text("{\"processName\": \"ok \xC3\x28 \xFF\xFE\"}"),
            decodeFailed("VLP linearization process"), 40, 1 },
        HostileCase { "invalid_utf8_in_key", "bad.kvrc", text("{\"ink\xED\xA0\x80\": \"K\"}"),
            decodeFailed("KVR ink component"), 40, 1 },
        HostileCase { "nested_100000_deep", "deep.vrx", repeated("{\"inputs\":", "[", 100000, std::string(100000, ']') + "}"),
            decodeFailed("VardaneChrome Profile"), 40, 1 },
        HostileCase { "nested_100000_deep_kvr", "deep.kvr", repeated("", "{\"a\":", 100000, std::string(100000, '}')),
            decodeFailed("KVR ink profile"), 40, 1 },
        // Size.
        HostileCase { "quad_200MB_of_digits", "digits.quad", repeated("", "1234567890", 20'000'000, ""),
            kNotAQuadFile, 320, 3 },
        HostileCase { "quad_200MB_digit_line_in_first_block", "digits.quad",
            repeated(kHeader8 + "\n# K curve\n", "1234567890", 20'000'000, "\n"), kNotAQuadFile, 480, 5 },
        HostileCase { "quad_200MB_of_curves", "long.quad",
            [](const fs::path& p) { writeRepeated(p, kHeader8 + "\n", quadText("", 1).substr(1), 130'000, ""); },
            kPreviews, 320, 3 },
        // Without markers every line is looked at for one before the curves are taken.
        HostileCase { "quad_200MB_without_markers", "unmarked.quad",
            repeated(kHeader8 + "\n# merge\n", "12345\n", 33'000'000, ""), kPreviews, 320, 3 },
        HostileCase { "quad_10000_inks", "inks.quad",
            [](const fs::path& p) { writeText(p, quadText("## QuadToneRIP " + names(10000, "K"), 10000, { "0", "1000", "65535" })); },
            kPreviews, 120, 3 },
        HostileCase { "vrx_10000_curves", "curves.vrx",
            repeated("{\"name\": \"many\", \"quadCurves\": [", jsonCurve("30000") + ",", 9999, jsonCurve("1") + "]}"),
            kPreviews, 200, 2 },
        HostileCase { "kvr_v3_2000000_samples", "samples.kvr",
            repeated("{\"version\": 3, \"samples\": [", "{\"L\": 50.5, \"a\": -12.25, \"b\": 30},", 1'999'999,
                "{\"L\": 1, \"a\": 2, \"b\": 3}]}"),
            kPreviews, 800, 5 },
        // Numbers that break arithmetic.
        HostileCase { "quad_nan_and_infinity", "nan.quad",
            [](const fs::path& p) {
                writeText(p, quadText("## QuadToneRIP K,C,M", 3, { "nan", "inf", "-inf", "1e308", "-1e308", "4e-320", "0x1p1023", "-nan" }));
            },
            kPreviews, 60, 1 },
        HostileCase { "kvr_v3_huge_numbers", "huge.kvr",
            text(R"({"version": 3, "samples": [{"L": 1e308, "a": -1e308, "b": 1e308}, {"L": -1e308, "a": 1e308, "b": 0},
                {"L": 50, "a": 1e300, "b": -1e300}, {"L": 4e-320, "a": 0, "b": 0}, {"L": 50, "a": 0, "b": 0}]})"),
            kPreviews, 60, 1 },
        HostileCase { "vlp_huge_numbers", "huge.vlp",
            text(R"({"processName": "huge", "targetCIELab": [{"L": 1e308, "a": -1e308, "b": 1e308}, {"L": 50, "a": 0, "b": 0}],
                "correctionCurveArray": [1e308, -1e308, 0, 1e308, 5e-324]})"),
            kPreviews, 60, 1 },
        HostileCase { "vrx_huge_numbers", "huge.vrx",
            text("{\"quadCurves\": [" + jsonCurve("1e308") + "," + jsonCurve("-1e308") + "], \"inkList\": [\"K\", \"C\"],"
                " \"softProofLab\": [{\"L\": 1e308, \"a\": 1e308, \"b\": -1e308}], \"correctionCurve\": [1e308, -1e308]}"),
            kPreviews, 60, 1 },
        HostileCase { "kvrc_huge_numbers", "huge.kvrc",
            text("{\"ink\": \"K\", \"inkList\": [\"K\"], \"quad\": [" + jsonCurve("1e308") + "], \"lab\": [[1e308, -1e308, 1e308], [50, 0, 0]]}"),
            kPreviews, 60, 1 },
        HostileCase { "long_integer_numbers", "long.kvr",
            text(R"({"version": 3, "samples": [{"L": 123456789012345678901234567890, "a": -99999999999999999999999, "b": 0}]})"),
            kPreviews, 60, 1 },
        // Names that reach the labels.
        HostileCase { "control_and_bidi_in_names", "names.vlp",
            text("{\"processName\": \"" + kAwkwardName + "\", \"printer\": \"" + kAwkwardName + "\", \"paper\": \"\\u202e\"}"),
            kPreviews, 60, 1 },
        HostileCase { "control_and_bidi_in_legend", "names.kvrc",
            text("{\"ink\": \"" + kAwkwardName + "\", \"inkList\": [\"" + kAwkwardName + "\", \"\\u0000\"], \"quad\": ["
                + jsonCurve("1") + "," + jsonCurve("2") + "]}"),
            kPreviews, 60, 1 },
        HostileCase { "name_of_100000_characters", "long.vlp", repeated("{\"processName\": \"", "W", 100000, "\"}"),
            kPreviews, 60, 1 },
        HostileCase { "legend_name_of_100000_characters", "long.vrx",
            repeated("{\"inkList\": [\"", "\u00E9", 100000, "\"], \"quadCurves\": [" + jsonCurve("100") + "]}"),
            kPreviews, 60, 1 },
        // Measurement files: the CGATS / IT8 parser follows no include, is
        // spared what would take it long, and its cells are checked.
        HostileCase { "measurement_include_of_stdin", "in.cgats",
            text(measurementHead(1, ".INCLUDE \"/dev/stdin\"\n") + "1 50 0 0\nEND_DATA\n"), kNotMeasurement, 40, 1 },
        HostileCase { "measurement_100000_keywords", "keys.it8",
            repeated("CGATS.17\n", "KEY_WITH_A_NAME 1\n", 100000, measurementHead(1) + "1 50 0 0\nEND_DATA\n"),
            "The measurement file is too large to read: more than 8192 header lines.", 40, 1 },
        // Refused by its size before it is read.
        HostileCase { "measurement_200MB", "big.ti3", repeated(measurementHead(1), "1 50 0 0\n", 20'000'000, ""),
            couldNotOpen("big.ti3", "it is too large"), 40, 1 },
        HostileCase { "measurement_32766_sets", "sets.cgats",
            repeated(measurementHead(32766), "A1 50 -1e308 -0.5\n", 32766, "END_DATA\n"), kPreviews, 160, 5 },
        // The declared count is a hint: nothing is sized from it.
        HostileCase { "measurement_more_sets_than_allowed", "sets.cgats",
            repeated(measurementHead(2'000'000'000), "1 50 0 0\n", 3, "END_DATA\n"), kPreviews, 40, 1 },
        HostileCase { "measurement_value_of_100000_characters", "long.txt",
            repeated("CGATS.17\nORIGINATOR \"", "\u00E9", 100000,
                "\"\n" + measurementHead(1).substr(9) + "1 50 0 0\nEND_DATA\n"),
            kPreviews, 60, 1 },
        // A long id is read whole (a line may hold 1 MiB).
        HostileCase { "measurement_id_of_100000_characters", "long.cgats",
            repeated(measurementHead(1), "\u0645", 100000, " 50 0 0\nEND_DATA\n"), kPreviews, 40, 1 },
        // A device field's name is kept once, not once a patch: 100 000
        // patches of the longest name read once took a copy of it each.
        HostileCase { "measurement_device_field_named_at_length_limit", "long-field.cgats",
            repeated("CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nRGB_" + std::string(252, 'R')
                    + " LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS 100000\nBEGIN_DATA\n",
                "5 50 0 0\n", 100000, "END_DATA\n"),
            kPreviews, 60, 1 },
        HostileCase { "component_name_of_100000_characters", "long.kvr",
            repeated("{\"KVRInkComponents\": {\"", "\u0645", 100000, "\": {\"lab\": [[50, 0, 0], [60, 10, 10]]}}}"),
            kPreviews, 60, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

// A file that its reader may not open. Tests run as root in CI, and root
// reads anything: there the program runs as nobody (setpriv), which is the
// case itself rather than a stand-in.
TEST(HostileFileAccess, unreadableFileIsRefusedWithAPermissionError)
{
    const Folder folder;
    const fs::path input = folder.path() / "locked.vlp";
    writeText(input, "{}");
    fs::permissions(input, fs::perms::none);
    std::vector<std::string> argv { INKPEEK_PROGRAM, "info", input.string() };
    if (::geteuid() == 0) {
        if (!fs::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "running as root without setpriv: the file is readable";
        argv.insert(argv.begin(),
            { "/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--" });
    }
    const ChildResult result = runChild(argv);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err,
        "inkpeek: " + couldNotOpen("locked.vlp", "you don\u2019t have permission to view it") + "\n");
    EXPECT_EQ(result.out, "");
}

} // namespace
} // namespace hostile
