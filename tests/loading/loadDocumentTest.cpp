/*
 * Writes files into a temporary folder, runs loadDocument on them and compares the outcome
 * exactly: the whole QLDocument for a text that loads, the error message for one that is refused.
 * The parameterised suites have one short body each, and the INSTANTIATE tables feed it a file
 * name, a content and the expected outcome. The file name is part of the input, since its
 * extension picks the format and its stem can become the document's name. Text builders go with
 * the model they should give, quadText with quadCurve and measurementText with measurement, so the
 * two sides must change together. The last part repeats the version 3 verdicts on a profile of
 * several million bytes.
 */
#include "loading/loadDocument.h"
#include "model/QLDocumentError.h"
#include "platform/io/FileReadError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A .quad text: the header, then one 256-line block per ink.
std::string quadText(const std::string& header, const std::vector<std::string>& markers)
{
    std::string text = header + "\n";
    for (const std::string& marker : markers) {
        text += marker + "\n";
        // The values run 0, 10, 20 up to 2550, so a shifted, missing or repeated line shows up in
        // the comparison with quadCurve.
        for (int i = 0; i < 256; ++i)
            text += std::to_string(i * 10) + "\n";
    }
    return text;
}

// The curve that one block of quadText must load as. The count of 256 and the step of 10 have to
// match the ones written there.
std::vector<double> quadCurve()
{
    std::vector<double> curve;
    for (int i = 0; i < 256; ++i)
        curve.push_back(i * 10);
    return curve;
}

// Owns a folder on disk for the length of a test. The path depends on the process id alone, so two
// instances alive at once in one process would share the folder, and the first to be destroyed
// would delete it for both.
class TemporaryFolder {
public:
    TemporaryFolder()
        : m_path(fs::temp_directory_path() / ("inkpeek-loading-" + std::to_string(::getpid())))
    {
        fs::create_directories(m_path);
    }
    ~TemporaryFolder() { fs::remove_all(m_path); }
    // A copy would hold the same path, and its destructor would remove the folder while the
    // original still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    platform::FileURL write(const std::string& name, const std::string& content) const
    {
        // The stream is a temporary, destroyed at the end of this statement, so the content is
        // flushed and the file closed before the URL is handed to a reader. Binary mode keeps line
        // endings, byte order marks and Latin-1 bytes as the case spells them.
        std::ofstream(m_path / name, std::ios::binary) << content;
        return platform::FileURL::fromPath((m_path / name).string());
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// One file that must load. GoogleTest appends `name` to the test's name, so it must be unique
// within its table and hold only letters, digits and underscores.
struct LoadCase {
    const char* name;
    const char* fileName;
    std::string content;
    QLDocument expected;
};

// GoogleTest prints the parameter with this operator when a case fails, which shows the text that
// was loaded instead of a dump of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const LoadCase& c) { return out << c.fileName << ": " << c.content; }

class LoadDocument : public testing::TestWithParam<LoadCase> { };

TEST_P(LoadDocument, assemblesTheModel)
{
    const TemporaryFolder folder;
    // The comparison covers the kind of document as well as its fields, so a version 3 profile
    // read as version 1 fails here too.
    EXPECT_EQ(loadDocument(folder.write(GetParam().fileName, GetParam().content)), GetParam().expected);
}

using Vlp = QLDocument::Vlp;
using Vrx = QLDocument::Vrx;
// The separator between subtitle parts, a middle dot with two spaces on each side. Two in a row in
// an expected subtitle mean that an empty part was kept between them.
const std::string kDot = "  \u00B7  ";

// A version of 3 or more, 3.0 included, selects KvrV3; 2, -1, null, the string "3" or no version
// selects KvrV1. Lab rows need three numbers: [50, 0, 0] stays, [60, 1] is dropped and [70, 2, 3,
// 4] is cut to 70, 2, 3. "k" comes before "LK" although it is written second and a plain byte sort
// would put it last. A missing name falls back to the file name without its last extension, while
// an empty one is kept. Likewise the version 3 ink {} is dropped, but {"name": ""} stays as an
// empty name.
INSTANTIATE_TEST_SUITE_P(KVR, LoadDocument,
    testing::Values(
        LoadCase { "v1_named", "profile.KVR",
            R"({"profileName": "Warm", "version": 2, "KVRInkComponents": {"LK": {}, "k": {"lab": [[50, 0, 0], [60, 1], [70, 2, 3, 4]]}}})",
            { QLDocument::KvrV1 { "Warm", { { "k", { { 50, 0, 0 }, { 70, 2, 3 } } }, { "LK", {} } } } } },
        LoadCase { "v1_base_name", "Warm Tone.final.kvr", R"({"KVRInkComponents": {}})",
            { QLDocument::KvrV1 { "Warm Tone.final", {} } } },
        LoadCase { "v1_version_minus_one", "a.kvr", R"({"version": -1, "KVRInkComponents": {}})",
            { QLDocument::KvrV1 { "a", {} } } },
        LoadCase { "v1_version_null", "a.kvr", R"({"version": null, "KVRInkComponents": {}})",
            { QLDocument::KvrV1 { "a", {} } } },
        LoadCase { "v1_version_quoted_3", "a.kvr", R"({"version": "3", "KVRInkComponents": {}})",
            { QLDocument::KvrV1 { "a", {} } } },
        LoadCase { "v1_empty_name_kept", "a.kvr", R"({"profileName": "", "KVRInkComponents": {}})",
            { QLDocument::KvrV1 { "", {} } } },
        LoadCase { "v3", "a.kvr",
            R"({"version": 3, "profileName": "Neutral", "samples": [{"L": 96, "a": 0.1, "b": 2.2}],
                "inkComponents": [{"name": "K"}, {}, {"name": ""}]})",
            { QLDocument::KvrV3 { "Neutral", { "K", "" }, { { 96, 0.1, 2.2 } } } } },
        LoadCase { "v3_version_7_base_name", "b.kvr", R"({"version": 7})", { QLDocument::KvrV3 { "b", {}, {} } } },
        LoadCase { "v3_version_3_point_0", "b.kvr", R"({"version": 3.0})", { QLDocument::KvrV3 { "b", {}, {} } } },
        LoadCase { "kvrc", "c.kvrc",
            R"({"ink": "LK", "inkList": ["K", "C", "M"], "quad": [[0, 1], [2]], "lab": [[50, 0, 0], [60, 1], [70, 2, 3, 4]], "notes": "n"})",
            { QLDocument::Kvrc { "LK", { "K", "C", "M" }, { { 0, 1 }, { 2 } }, { { 50, 0, 0 }, { 70, 2, 3 } } } } },
        LoadCase { "kvrc_empty", "c.kvrc", "{}", { QLDocument::Kvrc { "c", {}, {}, {} } } }),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Quad, LoadDocument,
    testing::Values(
        LoadCase { "utf8", "Curves.QUAD", quadText("## QuadToneRIP K,C", { "# K curve", "# C curve" }),
            { QLDocument::Quad { "Curves", { { "K", "C" }, { quadCurve(), quadCurve() }, "## QuadToneRIP K,C" } } } },
        LoadCase { "byte_order_mark_dropped", "bom.quad", "\xEF\xBB\xBF" + quadText("## QuadToneRIP K", { "# K curve" }),
            { QLDocument::Quad { "bom", { { "K" }, { quadCurve() }, "## QuadToneRIP K" } } } },
        LoadCase { "latin1", "l.quad", quadText("## QuadToneRIP K,\xE9", { "# K curve", "#" }),
            { QLDocument::Quad { "l", { { "K", "\u00E9" }, { quadCurve(), quadCurve() }, "## QuadToneRIP K,\u00E9" } } } }),
    [](const auto& info) { return std::string(info.param.name); });

// Builds the expected process. Leaving out `correction` means that the file has no curve, which
// differs from passing an empty QLCurve for a file with an empty array.
Vlp vlp(std::string name, std::string subtitle, std::vector<QLLab> softProof, std::string label,
    std::optional<QLCurve> correction = std::nullopt)
{
    return { std::move(name), std::move(subtitle), std::move(softProof), std::move(label), std::move(correction) };
}

// The curve type is capitalised word by word, so "gamma CURVE" gives "Gamma Curve process", and
// empty subtitle parts vanish together with their separator. The soft proof takes the first list
// that is not empty, in the order targetCIELab, smoothedMeasurements, originalMeasurements, and
// the label tells which one was used. With an empty target and one smoothed patch of L 2, the
// result is that patch under "Soft Proof (smoothed measurements)". When no list has patches, the
// label is still "Soft Proof".
INSTANTIATE_TEST_SUITE_P(VLP, LoadDocument,
    testing::Values(
        LoadCase { "subtitle_capitalised", "p.vlp", R"({"correctionCurveType": "linear", "printer": "P900"})",
            { vlp("p", "Linear process" + kDot + "P900", {}, "Soft Proof") } },
        LoadCase { "subtitle_all_parts", "p.vlp",
            R"({"correctionCurveType": "gamma CURVE", "printer": "P900", "paper": "Baryta", "processName": "Proc"})",
            { vlp("Proc", "Gamma Curve process" + kDot + "P900" + kDot + "Baryta", {}, "Soft Proof") } },
        LoadCase { "empty_parts_left_out", "p.vlp", R"({"correctionCurveType": "", "printer": "", "paper": "A4"})",
            { vlp("p", "A4", {}, "Soft Proof") } },
        LoadCase { "target_first", "p.vlp",
            R"({"targetCIELab": [{"L": 1, "a": 0, "b": 0}], "smoothedMeasurements": [{"L": 2, "a": 0, "b": 0}]})",
            { vlp("p", "", { { 1, 0, 0 } }, "Soft Proof") } },
        LoadCase { "empty_target_skipped", "p.vlp",
            R"({"targetCIELab": [], "smoothedMeasurements": [{"L": 2, "a": 0, "b": 0}], "originalMeasurements": [{"L": 3, "a": 0, "b": 0}]})",
            { vlp("p", "", { { 2, 0, 0 } }, "Soft Proof (smoothed measurements)") } },
        LoadCase { "original_last", "p.vlp", R"({"smoothedMeasurements": [], "originalMeasurements": [{"L": 3, "a": 0, "b": 0}]})",
            { vlp("p", "", { { 3, 0, 0 } }, "Measurements") } },
        LoadCase { "empty_correction_kept", "p.vlp", R"({"correctionCurveArray": []})",
            { vlp("p", "", {}, "Soft Proof", QLCurve {}) } },
        LoadCase { "empty_name_kept", "p.vlp", R"({"processName": "", "correctionCurveArray": [0, 1]})",
            { vlp("", "", {}, "Soft Proof", QLCurve { 0, 1 }) } }),
    [](const auto& info) { return std::string(info.param.name); });

// The parameters are ordered by how often the cases need them, with channels and curves last. The
// model's fields have another order, so the return statement rearranges them.
Vrx vrx(std::string name, std::string subtitle, std::vector<QLLab> ramp = {},
    std::optional<QLCurve> correction = std::nullopt, std::vector<std::string> channels = {},
    std::vector<QLCurve> curves = {})
{
    return { std::move(name), std::move(subtitle), std::move(channels), std::move(curves), std::move(ramp),
        std::move(correction) };
}

// The mode counts only when inputs is present, and then even an empty mode is used, leaving two
// spaces. Otherwise the kind must be exactly "correction" to give "Correction preset";
// "Correction" gives "Quad preset". An empty driver or resolution keeps its place in the subtitle,
// but an empty printer does not. The ramp is searched in softProofLab, linearization.target,
// measuredLab, linearization.measured, and unlike in a VLP file an empty list that is present ends
// the search. The curve [0, 0] is left out together with its ink "C", and "# K curve" is shortened
// to "K".
INSTANTIATE_TEST_SUITE_P(VRX, LoadDocument,
    testing::Values(
        LoadCase { "mode_with_inputs", "v.vrx", R"({"mode": "matte", "inputs": {}, "kind": "correction"})",
            { vrx("v", "VardaneRIP matte profile") } },
        LoadCase { "empty_mode_with_inputs", "v.vrx", R"({"mode": "", "inputs": {}})", { vrx("v", "VardaneRIP  profile") } },
        LoadCase { "mode_without_inputs", "v.vrx", R"({"mode": "matte", "kind": "Correction"})", { vrx("v", "Quad preset") } },
        LoadCase { "correction_preset", "v.vrx", R"({"kind": "correction", "printer": "", "paper": "A4"})",
            { vrx("v", "Correction preset" + kDot + "A4") } },
        LoadCase { "empty_driver_counts", "v.vrx", R"({"device": {"driver": ""}, "printer": "P900"})",
            { vrx("v", "Quad preset" + kDot + kDot + "P900") } },
        LoadCase { "driver_and_resolution", "v.vrx",
            R"({"device": {"driver": "D", "channels": 8}, "print": {"resolution": ""}, "paper": "A4"})",
            { vrx("v", "Quad preset" + kDot + "D" + kDot + kDot + "A4") } },
        LoadCase { "device_without_driver", "v.vrx", R"({"device": {}, "print": {}})", { vrx("v", "Quad preset") } },
        LoadCase { "empty_name_wins", "v.vrx", R"({"name": "", "profileName": "Studio"})", { vrx("", "Quad preset") } },
        LoadCase { "profile_name_second", "v.vrx", R"({"profileName": "Studio"})", { vrx("Studio", "Quad preset") } },
        LoadCase { "empty_soft_proof_ends_search", "v.vrx",
            R"({"softProofLab": [], "measuredLab": [{"L": 1, "a": 0, "b": 0}]})", { vrx("v", "Quad preset") } },
        LoadCase { "linearization_target_second", "v.vrx",
            R"({"linearization": {"target": [{"L": 2, "a": 0, "b": 0}], "measured": [{"L": 4, "a": 0, "b": 0}]}, "measuredLab": [{"L": 3, "a": 0, "b": 0}]})",
            { vrx("v", "Quad preset", { { 2, 0, 0 } }) } },
        LoadCase { "measured_third", "v.vrx",
            R"({"linearization": {"measured": [{"L": 4, "a": 0, "b": 0}]}, "measuredLab": [{"L": 3, "a": 0, "b": 0}]})",
            { vrx("v", "Quad preset", { { 3, 0, 0 } }) } },
        LoadCase { "linearization_measured_last", "v.vrx", R"({"linearization": {"measured": [{"L": 4, "a": 0, "b": 0}]}})",
            { vrx("v", "Quad preset", { { 4, 0, 0 } }) } },
        LoadCase { "correction_first", "v.vrx", R"({"correctionCurve": [], "linearization": {"correction": [1]}})",
            { vrx("v", "Quad preset", {}, QLCurve {}) } },
        LoadCase { "linearization_correction_second", "v.vrx", R"({"linearization": {"correction": [1]}})",
            { vrx("v", "Quad preset", {}, QLCurve { 1 }) } },
        LoadCase { "channels_extracted", "v.vrx", R"({"quadCurves": [[0, 1], [0, 0]], "inkList": ["# K curve", "C"]})",
            { vrx("v", "Quad preset", {}, std::nullopt, { "K" }, { { 0, 1 } }) } }),
    [](const auto& info) { return std::string(info.param.name); });

// A measurement file of one patch, `first` its first line.
std::string measurementText(const std::string& first)
{
    // The counts must agree with the rest: NUMBER_OF_FIELDS 4 with the four column names and
    // NUMBER_OF_SETS 1 with the single P1 row. `first` may hold several lines, which then stand
    // before NUMBER_OF_FIELDS.
    return first + "\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                   "NUMBER_OF_SETS 1\nBEGIN_DATA\nP1 50 1 -2\nEND_DATA\n";
}

// The document that measurementText must load as when `first` is the format line alone. Extra
// lines passed in `first` would add properties that are not listed here.
QLDocument measurement(const std::string& name, const std::string& format)
{
    return { QLDocument::Measurement { name,
        { format, { { "NUMBER_OF_FIELDS", "4" }, { "NUMBER_OF_SETS", "1" } }, { { "P1", {}, { 50, 1, -2 } } } } } };
}

// By extension, case-folded, and a .txt by its first line; the text is
// UTF-8, else Latin-1.
INSTANTIATE_TEST_SUITE_P(Measurement, LoadDocument,
    testing::Values(LoadCase { "cgats", "chart.cgats", measurementText("CGATS.17"), measurement("chart", "CGATS.17") },
        LoadCase { "it8_upper_case", "ref.IT8", measurementText("IT8.7/2"), measurement("ref", "IT8.7/2") },
        LoadCase { "cie", "m.cie", measurementText("CGATS.17"), measurement("m", "CGATS.17") },
        LoadCase { "ti3", "m.ti3", measurementText("CTI3"), measurement("m", "CTI3") },
        LoadCase { "ti1", "target.ti1", measurementText("CTI1"), measurement("target", "CTI1") },
        LoadCase { "ti2_upper_case", "TARGET.TI2", measurementText("CTI2"), measurement("TARGET", "CTI2") },
        LoadCase { "txt_by_first_line", "export.txt", "\r\n" + measurementText("CGATS.17"),
            measurement("export", "CGATS.17") },
        LoadCase { "txt_upper_case", "EXPORT.TXT", measurementText("IT8.7/2"), measurement("EXPORT", "IT8.7/2") }),
    [](const auto& info) { return std::string(info.param.name); });

// Text that is not UTF-8 is Latin-1.
TEST(LoadMeasurement, readsLatin1Text)
{
    const TemporaryFolder folder;
    const QLDocument document = loadDocument(folder.write("m.cgats", measurementText("CGATS.17\nORIGINATOR \"Zo\xEB\"")));
    // std::get throws if the document is of another kind, which fails the test. The reference
    // points into `document`, which therefore has to be a named variable that outlives it.
    const auto& properties = std::get<QLDocument::Measurement>(document.content).file.properties;
    // front() on an empty list is undefined behaviour, so the test has to stop here if nothing was
    // read.
    ASSERT_FALSE(properties.empty());
    // The value is expected without the quotation marks of the file. The outer parentheses keep
    // the macro from splitting its argument at the commas inside the braces.
    EXPECT_EQ(properties.front(), (std::pair<std::string, std::string> { "ORIGINATOR", "Zo\u00EB" }));
}

// Any first line names the format, in any script.
TEST(LoadMeasurement, readsNonAsciiInTheFirstLine)
{
    const TemporaryFolder folder;
    // The two bytes \xC3\xA9 are valid UTF-8 for one character. Reading them as Latin-1 would give
    // two characters and fail the comparison below.
    const QLDocument document = loadDocument(folder.write("m.cgats", measurementText("CGATS.17 \xC3\xA9")));
    EXPECT_EQ(std::get<QLDocument::Measurement>(document.content).file.format, "CGATS.17 \u00E9");
}

// One file that must be refused, with the complete text of the error. As in LoadCase, `name`
// becomes part of the test's name.
struct RefusedCase {
    const char* name;
    const char* fileName;
    std::string content;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.fileName << ": " << c.content; }

// The file at `url` is refused with exactly `message`.
void expectRefused(const platform::FileURL& url, const std::string& message)
{
    try {
        loadDocument(url);
        // Reached only when nothing was thrown. An exception other than QLDocumentError passes
        // through the handler, and GoogleTest reports it as a failure of the running test.
        ADD_FAILURE() << "loaded";
    } catch (const QLDocumentError& error) {
        EXPECT_EQ(error.errorDescription(), message);
    }
}

class LoadDocumentRefuses : public testing::TestWithParam<RefusedCase> { };

TEST_P(LoadDocumentRefuses, withTheExactMessage)
{
    const TemporaryFolder folder;
    const platform::FileURL url = folder.write(GetParam().fileName, GetParam().content);
    expectRefused(url, GetParam().message);
}

// Only the last extension counts, and the message shows it in lower case: "curve.quad.bak" is
// refused as .bak. For .kvr files the message tells two failures apart: a well-formed text with
// version 3 that does not decode gets the V3 message, without a second try as version 1, and the
// others get the plain KVR message. The 1100 nested arrays are balanced, but too deep to be
// accepted even in a member that is not otherwise read. A .txt file counts as a measurement only
// if its first line and its field list say so; after that, damage gets the measurement message
// instead of "Unsupported file type".
INSTANTIATE_TEST_SUITE_P(Errors, LoadDocumentRefuses,
    testing::Values(
        RefusedCase { "unknown_extension", "notes.txt", "{}", "Unsupported file type \u201C.txt\u201D." },
        RefusedCase { "extension_lower_cased", "REPORT.TXT", "", "Unsupported file type \u201C.txt\u201D." },
        RefusedCase { "last_extension_counts", "curve.quad.bak", "", "Unsupported file type \u201C.bak\u201D." },
        RefusedCase { "no_extension", "README", "{}", "Unsupported file type: the file name has no extension." },
        RefusedCase { "kvr_not_json", "a.kvr", "not json", "Could not read the file as a KVR ink profile." },
        RefusedCase { "kvr_v1_without_components", "a.kvr", "{}", "Could not read the file as a KVR ink profile." },
        RefusedCase { "kvr_v3_no_fallback", "a.kvr", R"({"version": 3, "samples": 1, "KVRInkComponents": {}})",
            "Could not read the file as a V3 KVR profile." },
        // A malformed text has no version: even one that says 3 is a version 1
        // profile that cannot be read, wherever the fault lies.
        RefusedCase { "kvr_v3_malformed_after_the_samples", "a.kvr",
            R"({"version": 3, "samples": [{"L": 1, "a": 2, "b": 3}], "notes": [1,,2]})",
            "Could not read the file as a KVR ink profile." },
        RefusedCase { "kvr_v3_malformed_after_a_bad_sample", "a.kvr",
            R"({"version": 3, "samples": [{"L": 1}], "notes": {"a" 1}})", "Could not read the file as a KVR ink profile." },
        RefusedCase { "kvr_v3_trailing_text", "a.kvr", R"({"version": 3, "samples": []} x)",
            "Could not read the file as a KVR ink profile." },
        RefusedCase { "kvr_v3_too_deep_in_an_unread_member", "a.kvr",
            R"({"version": 3, "extra": )" + std::string(1100, '[') + std::string(1100, ']') + "}",
            "Could not read the file as a KVR ink profile." },
        RefusedCase { "kvr_version_repeated_badly", "a.kvr", R"({"version": 3, "version": "3", "samples": []})",
            "Could not read the file as a KVR ink profile." },
        RefusedCase { "kvrc", "a.kvrc", R"({"ink": 5})", "Could not read the file as a KVR ink component." },
        RefusedCase { "vlp", "a.vlp", R"({"targetCIELab": [{"L": 1, "a": 2}]})",
            "Could not read the file as a VLP linearization process." },
        RefusedCase { "vlp_empty_file", "a.vlp", "", "Could not read the file as a VLP linearization process." },
        RefusedCase { "vrx", "a.vrx", R"({"device": []})", "Could not read the file as a VardaneChrome Profile." },
        RefusedCase { "quad_not_quad", "a.quad", "hello", "The file is not a valid QuadToneRIP .quad curve file." },
        RefusedCase { "quad_latin1_byte", "a.quad", "\xE9", "The file is not a valid QuadToneRIP .quad curve file." },
        RefusedCase { "txt_not_measurement", "notes.txt", "Notes\nCGATS.17\n", "Unsupported file type \u201C.txt\u201D." },
        RefusedCase { "cgats_not_cgats", "a.cgats", "{}", "The file is not a valid CGATS or IT8 measurement file." },
        RefusedCase { "txt_measurement_damaged", "a.txt",
            "CGATS.17\nBEGIN_DATA_FORMAT\nLAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nBEGIN_DATA\n50 0 abc\n",
            "The file is not a valid CGATS or IT8 measurement file." },
        // Without the field list, a .txt is not laid out as a measurement file.
        RefusedCase { "txt_without_field_list", "a.txt", "CGATS.17\nBEGIN_DATA\n", "Unsupported file type \u201C.txt\u201D." },
        RefusedCase { "ti3_without_colours", "a.ti3",
            "CTI3\nNUMBER_OF_FIELDS 1\nBEGIN_DATA_FORMAT\nRGB_R\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1\nEND_DATA\n",
            "The measurement file holds no L*a*b*, XYZ, spectral or device values." }),
    [](const auto& info) { return std::string(info.param.name); });

// Neither file is written, so both must fail with notFound. For notes.txt this shows that reading
// comes first, since its extension alone would otherwise lead to an unsupported type error.
TEST(LoadDocumentReadError, comesBeforeTheExtension)
{
    const TemporaryFolder folder;
    for (const char* name : { "notes.txt", "missing.vlp" }) {
        try {
            loadDocument(platform::FileURL::fromPath((folder.path() / name).string()));
            ADD_FAILURE() << "loaded " << name;
        } catch (const platform::FileReadError& error) {
            EXPECT_EQ(error.reason(), platform::FileReadError::Reason::notFound) << name;
        }
    }
    // A directory exists and has an accepted extension, yet it cannot be read as a file. Only the
    // exception's type is checked here, not its reason.
    fs::create_directory(folder.path() / "dir.vlp");
    EXPECT_THROW(loadDocument(platform::FileURL::fromPath((folder.path() / "dir.vlp").string())), platform::FileReadError);
}

} // namespace

namespace {

// A version 3 profile long enough that reading it gives its text back as it
// goes, then `tail` after the samples.
std::string largeProfile(const std::string& lastSample, const std::string& tail, const std::string& firstSample = "")
{
    // The caller supplies the commas at the joins. `firstSample` must end with one if it is not
    // empty, and `tail` must start with one to add a member. `lastSample` must not be empty,
    // because the loop leaves a comma before it and the text would then be malformed.
    std::string text = R"({"version": 3, "samples": [)" + firstSample;
    // Each sample takes about 32 bytes, so the 120000 of them come to roughly 3.8 million. L
    // repeats every 100 samples, from 0.25 to 99.25, which lets a test work out the expected value
    // from the index.
    for (int i = 0; i < 120000; ++i)
        text += R"({"L": )" + std::to_string(i % 100) + R"(.25, "a": -1.5, "b": 2},)";
    return text + lastSample + "]" + tail + "}";
}

// One large profile with its verdict. A null `message` means that the profile must load, so a
// refused case has to give one.
struct LargeCase {
    const char* name;
    std::string content;
    const char* message; // nothing: loads
};

// Only the name is printed, since the content would put millions of characters into the failure
// output.
std::ostream& operator<<(std::ostream& out, const LargeCase& c) { return out << c.name; }

class LargeProfile : public testing::TestWithParam<LargeCase> { };

// The verdict on a large profile is the one a small profile gets: a fault
// found after the text was given back is still told apart from a profile that
// does not decode.
TEST_P(LargeProfile, readsOrFailsAsASmallOneDoes)
{
    const TemporaryFolder folder;
    const platform::FileURL url = folder.write("large.kvr", GetParam().content);
    if (!GetParam().message) {
        const QLDocument document = loadDocument(url);
        // get_if gives null for a document of another kind, so the assertion below stops the test
        // before the pointer is used.
        const auto* profile = std::get_if<QLDocument::KvrV3>(&document.content);
        ASSERT_NE(profile, nullptr);
        // The 120000 samples of the loop plus `lastSample`. A loading case that also passed a
        // `firstSample` would have 120002 and shift the indexes below.
        ASSERT_EQ(profile->labs.size(), 120001u);
        // The last sample made by the loop: 119999 % 100 is 99, hence an L of 99.25.
        EXPECT_EQ(profile->labs[119999], (QLLab { 99.25, -1.5, 2 }));
        EXPECT_EQ(profile->labs.back(), (QLLab { 7, 8, 9 }));
        // The message is null in this branch, and expectRefused would build a std::string from it,
        // so the test must not go on.
        return;
    }
    expectRefused(url, GetParam().message);
}

// A well-formed text with an incomplete sample such as {"L": 7} gets the V3 message. A syntax
// error anywhere, such as the missing comma in [1 2], gets the plain KVR message, even when an
// incomplete sample came first. In first_sample_incomplete_then_malformed the decoding can fail at
// the first sample, while the syntax error follows millions of bytes later and still decides the
// message. The cases therefore come in pairs that differ only in whether the rest of the text is
// well formed.
INSTANTIATE_TEST_SUITE_P(Verdicts, LargeProfile,
    testing::Values(
        LargeCase { "loads", largeProfile(R"({"L": 7, "a": 8, "b": 9})", ""), nullptr },
        LargeCase { "last_sample_incomplete", largeProfile(R"({"L": 7, "a": 8})", ""),
            "Could not read the file as a V3 KVR profile." },
        LargeCase { "last_sample_malformed", largeProfile(R"({"L": 7, "a": 8, "b": 9,})", ""),
            "Could not read the file as a KVR ink profile." },
        LargeCase { "incomplete_then_malformed", largeProfile(R"({"L": 7})", R"(, "x": [1 2])"),
            "Could not read the file as a KVR ink profile." },
        LargeCase { "incomplete_then_well_formed", largeProfile(R"({"L": 7})", R"(, "x": [1, 2])"),
            "Could not read the file as a V3 KVR profile." },
        // The fault is found long after the decoding failed, by a walk that
        // has given the text back meanwhile.
        LargeCase { "first_sample_incomplete", largeProfile(R"({"L": 7, "a": 8, "b": 9})", "", R"({"L": 7},)"),
            "Could not read the file as a V3 KVR profile." },
        LargeCase { "first_sample_incomplete_then_malformed",
            largeProfile(R"({"L": 7, "a": 8, "b": 9})", R"(, "x": [1 2])", R"({"L": 7},)"),
            "Could not read the file as a KVR ink profile." },
        LargeCase { "first_sample_a_string_then_malformed",
            largeProfile(R"({"L": 7, "a": 8, "b": 9 "c": 1})", "", R"({"L": "7", "a": 8, "b": 9},)"),
            "Could not read the file as a KVR ink profile." }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
