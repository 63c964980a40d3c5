// The inkpeek program end to end, as users and scripts call it.

#include "color/labToDisplayColor.h"
#include "support/ImageSurface.h"
#include "support/RunProgram.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace {

// Both paths come from macros set at build time, so the tests run the built program and read the
// example files from the source tree, whatever the working directory. The folder ends in a slash,
// so a file name can be appended as it is.
const std::string program = INKPEEK_PROGRAM;
const std::string examples = std::string(INKPEEK_SOURCE_DIR) + "/examples/";

// The first argument is the subcommand; an empty list runs the program alone. The result carries
// the exit status and both output streams, so a test can also check that the stream it expects
// nothing on stayed empty.
test::ProgramResult inkpeek(const std::vector<std::string>& arguments)
{
    return test::runProgram(program, arguments);
}

using test::readFile;
using test::TemporaryFolder;
using test::writeFile;

struct Info {
    const char* file;
    const char* expected;
};

// Each example is run through "info" once, and its whole output is compared, so the two spaces on
// either side of the middle dot and the final newline count as part of the format.
class ProgramInfo : public testing::TestWithParam<Info> { };

TEST_P(ProgramInfo, PrintsTitleAndSummary)
{
    const auto result = inkpeek({ "info", examples + GetParam().file });
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, GetParam().expected);
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(Examples, ProgramInfo,
    testing::Values(
        Info { "warm-carbon-v1.kvr", "Warm Carbon 6-ink\nKVR Ink Profile (V1)  \u00B7  6 components\n" },
        Info { "studio-gamut-v3.kvr",
            "Studio Gamut, Baryta Satin\nKVR Profile (V3)  \u00B7  8 components  (K, C, M, Y, LC, LM, LK, LLK)  "
            "\u00B7  850 color samples\n" },
        Info { "light-black.kvrc", "LK\nKVR Ink Component  \u00B7  3 channels\n" },
        Info { "warm-neutral-8ink.quad",
            "warm-neutral-8ink\nQuadToneRIP Curve  \u00B7  8 inks  (K, C, M, Y, LC, LM, LK, LLK)\n" },
        Info { "photo-rag-linearization.vlp",
            "Photo Rag 308, warm carbon\nVLP Linearization Process  \u00B7  Linear process  \u00B7  Epson SC-P900  "
            "\u00B7  Hahnem\u00FChle Photo Rag 308\n" },
        Info { "matte-8ink.vrx",
            "Matte 8-ink, cool neutral\nVardaneChrome Profile  \u00B7  VardaneRIP matte profile  \u00B7  P900 "
            "8-channel  \u00B7  2880x1440  \u00B7  Epson SC-P900  \u00B7  Canson Rag Photographique\n" }),
    [](const auto& info) {
        std::string name = info.param.file;
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so
        // "warm-carbon-v1.kvr" becomes "warm_carbon_v1_kvr". The results must also differ from one
        // another within the suite. The cast is needed because isalnum is undefined for a negative
        // char.
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// The start is compared literally and the rest of the output only by its shape, so a row needs no
// more text than it takes to pin the kind, the name and the order of the first keys.
struct DumpShape {
    const char* file;
    const char* start;
};

class ProgramDump : public testing::TestWithParam<DumpShape> { };

TEST_P(ProgramDump, PrintsTheModelAsOneJsonObject)
{
    const auto result = inkpeek({ "dump", examples + GetParam().file });
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with(GetParam().start)) << result.out.substr(0, 200);
    EXPECT_TRUE(result.out.ends_with("}\n"));
    // Together with the closing "}\n" above, a count of one means that the only newline is the
    // last character: the whole object stands on one line, which lets a script read it as a single
    // record.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1);
}

// The raw strings stop in the middle of an object or array on purpose. For the .quad file the text
// ends in "[[0,", which pins the first value of the first curve to 0 and shows that another value
// follows it.
INSTANTIATE_TEST_SUITE_P(Examples, ProgramDump,
    testing::Values(
        DumpShape { "warm-carbon-v1.kvr",
            R"({"kind":"kvrV1","name":"Warm Carbon 6-ink","components":[{"name":"K","ramp":[{"L":95.8,"a":0.4,"b":-2.1},)" },
        DumpShape { "studio-gamut-v3.kvr",
            R"({"kind":"kvrV3","name":"Studio Gamut, Baryta Satin","componentNames":["K","C","M","Y","LC","LM","LK","LLK"],"labs":[{"L":)" },
        DumpShape { "light-black.kvrc", R"({"kind":"kvrc","name":"LK","channelNames":["K","LK","LLK"],"curves":[[0,)" },
        DumpShape { "warm-neutral-8ink.quad",
            R"({"kind":"quad","name":"warm-neutral-8ink","file":{"inkNames":["K","C","M","Y","LC","LM","LK","LLK"],"curves":[[0,)" },
        DumpShape { "photo-rag-linearization.vlp",
            R"({"kind":"vlp","name":"Photo Rag 308, warm carbon","subtitle":"Linear process)" },
        DumpShape { "matte-8ink.vrx",
            R"({"kind":"vrx","name":"Matte 8-ink, cool neutral","subtitle":"VardaneRIP matte profile)" }),
    [](const auto& info) {
        std::string name = info.param.file;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// The frame of the first line naming `type` in a tree listing.
std::optional<platform::Rect> frameOf(const std::string& listing, const std::string& type)
{
    std::istringstream lines(listing);
    for (std::string text; std::getline(lines, text);) {
        // Nesting is shown by leading spaces, so the type's name starts at the first other
        // character: position 2 in "  QLFullWidthStack 18,16,364,268". A blank line gives npos and
        // is passed over.
        const size_t start = text.find_first_not_of(' ');
        // The space after the name belongs to the comparison, so a type whose name merely begins
        // with the one looked for does not match.
        if (start == std::string::npos || text.compare(start, type.size() + 1, type + " ") != 0)
            continue;
        std::istringstream numbers(text.substr(start + type.size() + 1));
        double x, y, width, height;
        char comma;
        // The four numbers are read with one character skipped between them, so "18,16,364,22"
        // gives x 18, y 16, width 364 and height 22; a quoted text after them stays unread. If a
        // number cannot be read, the search goes on with the next line.
        if (numbers >> x >> comma >> y >> comma >> width >> comma >> height)
            return platform::Rect { x, y, width, height };
    }
    return std::nullopt;
}

// The stack's expected frame follows from the size asked for: with 18 at each side and 16 above
// and below, 400 x 300 leaves 400 - 36 = 364 by 300 - 32 = 268. The title label starts at the same
// corner and has the same width.
TEST(ProgramTree, PinsThePreviewAndKeepsTheGraphAtFourThirds)
{
    const auto result = inkpeek({ "tree", examples + "matte-8ink.vrx", "--size", "400x300" });
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("View 0,0,400,300\n  QLFullWidthStack 18,16,364,268\n")) << result.out;
    const auto graph = frameOf(result.out, "QLCurveGraphView");
    ASSERT_TRUE(graph);
    // The ratio may be off by 0.01 from 1.333, so frames that are not exactly 4:3 still pass. The
    // check above stops the test if the listing has no graph, before the empty optional is read.
    EXPECT_NEAR(graph->width() / graph->height(), 4.0 / 3.0, 0.01);
    EXPECT_NE(result.out.find("Label 18,16,364,22 \"Matte 8-ink, cool neutral\""), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\"SOFT PROOF\""), std::string::npos);
    EXPECT_NE(result.out.find("\"INK CURVES\""), std::string::npos);
}

// Width and height are the pixels of the finished image, that is, the size after scaling, while
// the options hold only what a case adds to the common "render" call.
struct ImageCase {
    const char* name;
    std::vector<std::string> options;
    int width;
    int height;
};

class ProgramRenderSize : public testing::TestWithParam<ImageCase> { };

TEST_P(ProgramRenderSize, WritesAnImageOfTheSize)
{
    TemporaryFolder folder;
    const std::string out = folder / "preview.png";
    std::vector<std::string> arguments { "render", examples + "warm-neutral-8ink.quad", "-o", out };
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const auto result = inkpeek(arguments);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "");
    // The decoded surface belongs to the test, which has to destroy it after the last look at it.
    // The checks on it are EXPECT, not ASSERT, so a wrong size does not return early and skip
    // that.
    cairo_surface_t* image = platform::testing::ImageSurface::decodePng(readFile(out));
    EXPECT_EQ(cairo_image_surface_get_width(image), GetParam().width);
    EXPECT_EQ(cairo_image_surface_get_height(image), GetParam().height);
    cairo_surface_destroy(image);
    // The folder must hold the image and nothing else, so a temporary file left beside the output
    // fails the test.
    EXPECT_EQ(folder.entries(), std::vector<std::string> { "preview.png" });
}

// The image is the layout size times the scale: 400 x 300 at 1.5 gives 600 x 450. Without a size,
// scale 1 gives 760 x 540 and no scale gives 1520 x 1080, so the defaults are 760 x 540 at scale
// 2.
INSTANTIATE_TEST_SUITE_P(Options, ProgramRenderSize,
    testing::Values(
        ImageCase { "defaults", {}, 1520, 1080 },
        ImageCase { "scale_one", { "--scale", "1" }, 760, 540 },
        ImageCase { "size_and_scale", { "--size", "400x300", "--scale", "1.5" }, 600, 450 },
        ImageCase { "dark", { "--appearance", "dark", "--scale", "1" }, 760, 540 }),
    [](const auto& info) { return std::string(info.param.name); });

// No format is named here, so the output's extension decides it, and "a.PDF" shows that capitals
// do not matter. The opening bytes of each file prove that its content, not just its name, is of
// that format.
TEST(ProgramRender, WritesSvgAndPdf)
{
    TemporaryFolder folder;
    ASSERT_EQ(inkpeek({ "render", examples + "light-black.kvrc", "-o", folder / "a.svg" }).exitStatus, 0);
    ASSERT_EQ(inkpeek({ "render", examples + "light-black.kvrc", "-o", folder / "a.PDF" }).exitStatus, 0);
    const std::string svg = readFile(folder / "a.svg");
    EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 100);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_TRUE(readFile(folder / "a.PDF").starts_with("%PDF-"));
}

// The tree listing tells where the ramp is and the rendered image tells what was painted there, so
// this test ties the two commands to one layout. Both run with the default size; a size given to
// one of them has to be given to the other.
TEST(ProgramRender, RampPixelsShowTheSampleColoursWhereTheTreeSaysTheRampIs)
{
    TemporaryFolder folder;
    const auto tree = inkpeek({ "tree", examples + "matte-8ink.vrx" });
    const auto ramp = frameOf(tree.out, "QLColorRampView");
    ASSERT_TRUE(ramp) << tree.out;
    // At scale 1 a unit of the layout is one pixel, so the ramp's frame can be used as pixel
    // coordinates. At the default scale the same numbers would point at half the distance from the
    // image's corner.
    ASSERT_EQ(inkpeek({ "render", examples + "matte-8ink.vrx", "-o", folder / "p.png", "--scale", "1" }).exitStatus, 0);
    cairo_surface_t* image = platform::testing::ImageSurface::decodePng(readFile(folder / "p.png"));
    const int row = static_cast<int>(ramp->midY());
    // The soft proof runs from paper white (96.2, -0.3, -3.4) to the
    // darkest patch (13.8, -0.6, -2.9); a few points in from each end the
    // gradient has barely moved from its end colour.
    struct End {
        int x;
        platform::Color expected;
    };
    // For a ramp on whole pixels, maxX is one past its last column. Adding 4 at the left and
    // taking 5 at the right therefore leaves four columns outside the sampled one at both ends.
    for (const End& end : { End { static_cast<int>(ramp->minX()) + 4, labToDisplayColor(96.2, -0.3, -3.4, 1) },
             End { static_cast<int>(ramp->maxX()) - 5, labToDisplayColor(13.8, -0.6, -2.9, 1) } }) {
        const auto pixel = platform::testing::ImageSurface::pixelOf(image, end.x, row);
        // The expected components run from 0 to 1 and the pixel's from 0 to 255, hence the factor.
        // The tolerance of 8 levels takes up the small change of the gradient over those few
        // columns, as well as rounding.
        EXPECT_NEAR(pixel.red, end.expected.red * 255, 8) << end.x;
        EXPECT_NEAR(pixel.green, end.expected.green * 255, 8) << end.x;
        EXPECT_NEAR(pixel.blue, end.expected.blue * 255, 8) << end.x;
    }
    cairo_surface_destroy(image);
}

// The exit status tells two kinds of failure apart: 1 for an input that cannot be opened or read,
// 2 for a command line that is refused. Only the rows with status 1 pin the message.
struct Failure {
    const char* name;
    std::vector<std::string> arguments;
    int exitStatus;
    std::string err; // exact; empty: any usage text
};

class ProgramFails : public testing::TestWithParam<Failure> { };

TEST_P(ProgramFails, ReportsOnStderrOnly)
{
    std::vector<std::string> arguments = GetParam().arguments;
    for (auto& argument : arguments) {
        // "@" stands for the test data folder, so "@broken.vlp" becomes its file app/broken.vlp.
        // The parameter is const and shared, so the replacement is done in a copy of the
        // arguments.
        if (argument.starts_with("@"))
            argument = std::string(INKPEEK_TEST_DATA) + "/app/" + argument.substr(1);
    }
    const auto result = inkpeek(arguments);
    EXPECT_EQ(result.exitStatus, GetParam().exitStatus);
    EXPECT_EQ(result.out, "");
    if (!GetParam().err.empty())
        EXPECT_EQ(result.err, GetParam().err);
    else
        EXPECT_FALSE(result.err.empty());
}

// The option cases name broken.vlp, which ends with status 1 when it is read. That they end with 2
// shows that the bad option decides the outcome, not the broken input. The absurd size asks for
// 30000 x 30000 = 900 million pixels even before scaling. "notes.TXT" is reported as ".txt", so
// the extension is put in lower case before it is shown.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramFails,
    testing::Values(
        Failure { "missing_file", { "info", "/nonexistent/missing.quad" }, 1,
            "inkpeek: The file \u201Cmissing.quad\u201D couldn\u2019t be opened because there is no such file.\n" },
        Failure { "unsupported_type", { "dump", "@notes.TXT" }, 1,
            "inkpeek: Unsupported file type \u201C.txt\u201D.\n" },
        Failure { "broken_vlp", { "info", "@broken.vlp" }, 1,
            "inkpeek: Could not read the file as a VLP linearization process.\n" },
        Failure { "broken_vrx_render", { "render", "@broken.vrx", "-o", "/tmp/never-written.png" }, 1,
            "inkpeek: Could not read the file as a VardaneChrome Profile.\n" },
        Failure { "not_a_quad_tree", { "tree", "@header-only.quad" }, 1,
            "inkpeek: The file is not a valid QuadToneRIP .quad curve file.\n" },
        Failure { "unknown_subcommand", { "show", "a.quad" }, 2, "" },
        Failure { "missing_output", { "render", "@broken.vlp" }, 2, "" },
        Failure { "bad_size", { "tree", "@broken.vlp", "--size", "wide" }, 2, "" },
        Failure { "zero_size", { "render", "@broken.vlp", "-o", "x.png", "--size", "0x10" }, 2, "" },
        Failure { "absurd_image", { "render", "@broken.vlp", "-o", "x.png", "--size", "30000x30000" }, 2, "" },
        Failure { "unknown_image_type", { "render", "@broken.vlp", "-o", "x.gif" }, 2, "" },
        Failure { "bad_appearance", { "render", "@broken.vlp", "-o", "x.png", "--appearance", "sepia" }, 2, "" }),
    [](const auto& info) { return std::string(info.param.name); });

// One input exists but cannot be read as its type, the other does not exist, so both ways of
// failing are covered. The old text must survive unchanged: an output opened for writing before
// the input was read would already be empty.
TEST(ProgramRender, FailureLeavesAnExistingOutputUntouched)
{
    TemporaryFolder folder;
    const std::string out = folder / "preview.png";
    writeFile(out, "the previous picture");
    for (const std::string& input : { std::string(INKPEEK_TEST_DATA) + "/app/broken.vrx", folder / "missing.vlp" }) {
        const auto result = inkpeek({ "render", input, "-o", out });
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(readFile(out), "the previous picture");
        EXPECT_EQ(folder.entries(), std::vector<std::string> { "preview.png" });
    }
}

// The input is a good example that other tests render, so only the output folder can be at fault.
// The message is compared up to the closing quotation mark, which leaves the reason after it open.
TEST(ProgramRender, UnwritableFolderIsAnError)
{
    const auto result = inkpeek({ "render", examples + "light-black.kvrc", "-o", "/nonexistent-folder/p.png" });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(result.err.starts_with("inkpeek: cannot write \u201C/nonexistent-folder/p.png\u201D")) << result.err;
}

// The program reads the system's font configuration itself; whatever that
// configuration is, the text measures as with the system's own, and a
// configuration that loads says nothing.
struct FontConfiguration {
    const char* name;
    const char* text; // none: the file does not exist
    int messageLines; // lines on stderr; -1: not counted
};

// GoogleTest finds this function by the argument's type, so it has to stay in the same namespace
// as the struct. Without it, a failure would print the struct's raw bytes.
void PrintTo(const FontConfiguration& configuration, std::ostream* out) { *out << configuration.name; }

class ProgramFontConfiguration : public testing::TestWithParam<FontConfiguration> { };

TEST_P(ProgramFontConfiguration, LaysTextOutAsTheSystemsDoes)
{
    const std::string file = examples + "light-black.kvrc";
    // The layout under the machine's own configuration is the yardstick, taken anew in each case,
    // because the frames depend on the installed fonts and cannot be written down here.
    const auto usual = inkpeek({ "tree", file });
    ASSERT_EQ(usual.exitStatus, 0) << usual.err;
    TemporaryFolder folder;
    const std::string configuration = folder / "fonts.conf";
    if (GetParam().text)
        writeFile(configuration, GetParam().text);
    // Going through env sets the variable for this one run only; the test process and the runs
    // after it keep their environment. Where the case has no text, the path names a file that was
    // never written.
    const auto result = test::runProgram("/usr/bin/env", { "FONTCONFIG_FILE=" + configuration, program, "tree", file });
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, usual.out);
    if (GetParam().messageLines >= 0) {
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), GetParam().messageLines) << result.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramFontConfiguration,
    testing::Values(
        FontConfiguration { "theSystemsRules",
            "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts</dir>"
            "<cachedir>/var/cache/fontconfig</cachedir><include ignore_missing=\"yes\">/etc/fonts/conf.d</include>"
            "</fontconfig>",
            0 },
        FontConfiguration { "noCacheFolder", "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts</dir></fontconfig>", -1 },
        FontConfiguration { "malformed", "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts", -1 },
        // Fontconfig drops a file that fails to parse whole and takes its
        // defaults, even where what came before the error would make a
        // configuration of its own (here one without fonts).
        FontConfiguration { "brokenAfterCacheFolderAndInclude",
            "<?xml version=\"1.0\"?><fontconfig><cachedir>/var/cache/fontconfig</cachedir>"
            "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include><dir>/nonexistent-fonts</dir>"
            "<broken attribute=></fontconfig>",
            -1 },
        // Fontconfig says so once, and falls back to its defaults.
        FontConfiguration { "missing", nullptr, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

// The usual configuration is read without FcInit's pass over the folder of
// available configurations (two fifths of FcInit): Fontconfig's debugging
// output names that folder only where FcInit ran, as it does for a
// configuration without a cache folder.
TEST(ProgramFontConfiguration, UsualConfigurationSkipsTheAvailableConfigurations)
{
    // Without this folder the test would mean nothing: its name could not turn up in the first
    // run, and the second run, which has to find it, would fail.
    if (!std::filesystem::is_directory("/usr/share/fontconfig/conf.avail"))
        GTEST_SKIP() << "Fontconfig has no folder of available configurations here";
    const std::string file = examples + "light-black.kvrc";
    const auto usual = test::runProgram("/usr/bin/env", { "FC_DEBUG=1024", program, "tree", file });
    ASSERT_EQ(usual.exitStatus, 0) << usual.err;
    // Fontconfig prints its debugging output on stdout.
    EXPECT_EQ(usual.out.find("conf.avail"), std::string::npos) << usual.out.substr(0, 2000);

    // The second run is the control. Its configuration names no cache folder, so the folder of
    // available configurations has to appear in the output; this proves that its absence from the
    // first run was not just a lack of debugging output.
    TemporaryFolder folder;
    writeFile(folder / "fonts.conf",
        "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts</dir>"
        "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include></fontconfig>");
    const auto other = test::runProgram(
        "/usr/bin/env", { "FC_DEBUG=1024", "FONTCONFIG_FILE=" + (folder / "fonts.conf"), program, "tree", file });
    ASSERT_EQ(other.exitStatus, 0) << other.err;
    EXPECT_NE(other.out.find("conf.avail"), std::string::npos);
}

// A host such as tumbler creates the output file, holds it open and reads
// the thumbnail through its own descriptor after the thumbnailer has ended.
TEST(ProgramThumbnail, WritesIntoTheFileTheHostHoldsOpen)
{
    TemporaryFolder folder;
    const std::string out = folder / "host.png";
    // A stale, longer content must not survive behind the image.
    writeFile(out, std::string(1'000'000, 'x'));
    // The stream is opened before the program runs and read only afterwards. A program that put a
    // new file in place under the same name would leave this descriptor on the old one, and the
    // test would read a million x's.
    std::ifstream held(out, std::ios::binary);
    const auto result = inkpeek({ "thumbnail", "-s", "128", examples + "light-black.kvrc", out });
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::string bytes { std::istreambuf_iterator<char>(held), {} };
    EXPECT_TRUE(bytes.starts_with("\x89PNG\r\n\x1A\n"));
    // A PNG file ends with an IEND chunk of 12 bytes: four for the length, four for the type and
    // four for the checksum. The type thus starts 8 bytes before the end. The size is tested
    // first, so that the subtraction cannot wrap around.
    EXPECT_TRUE(bytes.size() > 12 && bytes.compare(bytes.size() - 8, 4, "IEND") == 0) << "not the whole image";
    EXPECT_EQ(bytes, readFile(out));
}

// On failure the host's file stays empty: nothing to take for a thumbnail.
TEST(ProgramThumbnail, FailureLeavesTheHostsFileEmpty)
{
    TemporaryFolder folder;
    const std::string out = folder / "host.png";
    // The empty file stands for the one the host has made. It must still be there and still be
    // empty afterwards, with no second file beside it.
    writeFile(out, "");
    const auto result = inkpeek({ "thumbnail", std::string(INKPEEK_TEST_DATA) + "/app/broken.vrx", out });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(readFile(out), "");
    EXPECT_EQ(folder.entries(), std::vector<std::string> { "host.png" });
}

TEST(ProgramThumbnail, ANameWithoutExtensionIsSaidInWords)
{
    TemporaryFolder folder;
    // The content is a valid .quad file, so only the missing extension can be the reason for the
    // refusal. The output did not exist before, and the folder's listing shows that the failed run
    // did not create it.
    writeFile(folder / "curves", readFile(examples + "warm-neutral-8ink.quad"));
    const auto result = inkpeek({ "thumbnail", folder / "curves", folder / "out.png" });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "inkpeek: Unsupported file type: the file name has no extension.\n");
    EXPECT_EQ(folder.entries(), std::vector<std::string> { "curves" });
}

TEST(ProgramVersion, PrintsNameAndVersion)
{
    const auto result = inkpeek({ "--version" });
    EXPECT_EQ(result.exitStatus, 0);
    // "inkpeek " takes up positions 0 to 7, so position 8 is the first character of the version
    // and has to be a digit. The size is checked before that character is read.
    EXPECT_TRUE(result.out.starts_with("inkpeek ") && result.out.size() > 9 && std::isdigit(result.out[8]))
        << result.out;
}

// Alone, the program says how to use it, in its own words, and that it did
// nothing (exit status 2).
TEST(ProgramUsage, AloneListsEveryCommand)
{
    const auto result = inkpeek({});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with("Usage: inkpeek COMMAND")) << result.err;
    // The newline and two spaces before the name, and the space after it, match only an entry of
    // the command list, not the same word inside a sentence.
    for (const char* command : { "render", "info", "dump", "tree", "thumbnail", "view" })
        EXPECT_NE(result.err.find("\n  " + std::string(command) + " "), std::string::npos) << command;
    EXPECT_EQ(result.err.find("A subcommand is required"), std::string::npos);
}

// Help speaks of values as a person would, never in the option parser's
// own terms (its type names, validators and enumeration tables).
class ProgramHelp : public testing::TestWithParam<const char*> { };

TEST_P(ProgramHelp, NamesValuesInWordsNotTheParsersTypes)
{
    const auto result = inkpeek({ GetParam(), "--help" });
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_TRUE(result.out.find("Usage: inkpeek " + std::string(GetParam())) != std::string::npos) << result.out;
    // The search respects case, so "TEXT" is refused while "text" in a description is not. The
    // message names the word found, since one run checks all of them.
    for (const char* internal : { "TEXT", "INT", "FLOAT", "UINT", "ENUM", "REQUIRED", "Needs:", "->", " in [", "={" })
        EXPECT_EQ(result.out.find(internal), std::string::npos) << internal << " in\n" << result.out;
}

// The manual page names every option that --help lists, in its own
// escaped form ("\\-\\-paper").
TEST_P(ProgramHelp, EveryOptionIsInTheManualPage)
{
    const std::string manual = readFile(std::string(INKPEEK_SOURCE_DIR) + "/data/inkpeek.1.in");
    std::istringstream help(inkpeek({ GetParam(), "--help" }).out);
    for (std::string line; std::getline(help, line);) {
        if (!line.starts_with("  -"))
            continue;
        // The option's names end at the first double space after the indent, which the search
        // skips by starting at 2. From "  -s, --size SIZE           The thumbnail's side" this
        // keeps "-s,", "--size" and "SIZE"; the comma is cut off below, and "SIZE" is dropped
        // because it has no leading dash.
        std::istringstream names(line.substr(0, line.find("  ", 2)));
        for (std::string name; names >> name;) {
            if (name.ends_with(','))
                name.pop_back();
            if (!name.starts_with('-') || name == "-h" || name == "--help")
                continue;
            std::string escaped;
            // Every hyphen is escaped, including those inside a name, so "--size" is looked up as
            // "\-\-size".
            for (const char c : name)
                escaped += c == '-' ? std::string("\\-") : std::string(1, c);
            EXPECT_NE(manual.find(escaped), std::string::npos) << GetParam() << " " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, ProgramHelp,
    testing::Values("render", "info", "dump", "tree", "thumbnail", "view", "compare", "sheet"),
    [](const auto& info) { return std::string(info.param); });

// A plain TEST runs once. It sits in the suite "ProgramHelp", apart from the parameterised
// "Commands/ProgramHelp", so the two can share the name.
TEST(ProgramHelp, ListsTheCommands)
{
    const auto result = inkpeek({ "--help" });
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.out.find("Usage: inkpeek [OPTIONS] COMMAND\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\nCommands:\n  render "), std::string::npos) << result.out;
}

TEST(ProgramHelp, ListsEachOptionsValuesAndDefault)
{
    // The spaces count: descriptions start after 28 characters, so a change of the column's width
    // fails here too. A row may also be a part of a line, as with the start of "-o, --output" and
    // the end of the size option of "compare".
    const struct {
        const char* command;
        const char* line;
    } cases[] = {
        { "render", "  --format png|svg|pdf      For several files: the image format (default png)\n" },
        { "render", "  --appearance light|dark   Light or dark colours (default light)\n" },
        { "render", "  -o, --output OUT          " },
        { "sheet", "  --paper a4|letter         The page size (default a4)\n" },
        { "thumbnail", "  -s, --size SIZE           The thumbnail's side in pixels, 16 to 2048 (default 256)\n" },
        { "compare", "(default 760x540; only with --output)\n" },
    };
    for (const auto& c : cases) {
        const auto result = inkpeek({ c.command, "--help" });
        EXPECT_NE(result.out.find(c.line), std::string::npos) << c.command << ": " << c.line << "\n" << result.out;
    }
}

} // namespace
