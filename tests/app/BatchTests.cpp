// Many files at once: `render` into a folder, and `sheet`.

#include "support/ImageSurface.h"
#include "support/RunProgram.h"
#include "support/TemporaryFolder.h"

#include "Progress.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <pty.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

using test::readFile;
using test::TemporaryFolder;
using test::writeFile;

// Runs the built program as a child process and judges it from outside, by its exit status, what
// it prints and the files it leaves. A test fills a temporary folder with copies of the examples,
// runs `render` or `sheet` on them, then reads the results back. Pictures are compared pixel by
// pixel, and PDFs go through poppler's tools first, so the tests that need those tools skip where
// they are missing. The progress bar is tried on a pseudo-terminal, and its text also by calling
// progressLine directly.
const std::string program = INKPEEK_PROGRAM;
const std::string examples = std::string(INKPEEK_SOURCE_DIR) + "/examples/";
// The progress test expects the count 6/6 from this list, so a name added here changes that text
// too.
const std::vector<std::string> exampleNames { "light-black.kvrc", "matte-8ink.vrx", "photo-rag-linearization.vlp",
    "studio-gamut-v3.kvr", "warm-carbon-v1.kvr", "warm-neutral-8ink.quad" };
// Compared to the letter by the render and sheet tests, since a bad file must be reported in the
// same words by both commands.
const std::string badQuadMessage = "The file is not a valid QuadToneRIP .quad curve file.";

test::ProgramResult inkpeek(const std::vector<std::string>& arguments)
{
    return test::runProgram(program, arguments);
}

// Makes one level of folder, so whatever lies above `below` must exist already. Copying by name
// keeps other files of the examples folder out of the expected lists.
void copyExamples(const TemporaryFolder& folder, const std::string& below)
{
    mkdir((folder / below).c_str(), 0777);
    for (const auto& name : exampleNames)
        writeFile(folder / (below + "/" + name), readFile(examples + name));
}

// The shell's `command -v` ends with status 0 when it finds the tool. The name goes into the
// command line unquoted, so it has to be a plain word.
bool hasTool(const std::string& name)
{
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Whether two PNG files hold the same pixels.
::testing::AssertionResult samePixels(const std::string& pngA, const std::string& pngB)
{
    // Both surfaces belong to this function. The checks below set `result` instead of returning
    // early, so that every path reaches the two destroy calls.
    cairo_surface_t* a = platform::testing::ImageSurface::decodePng(pngA);
    cairo_surface_t* b = platform::testing::ImageSurface::decodePng(pngB);
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    auto result = ::testing::AssertionSuccess();
    // Without the test for width 0, two pictures that both came out empty would have no rows to
    // differ in and would count as equal.
    if (cairo_surface_status(a) || cairo_surface_status(b) || width == 0)
        result = ::testing::AssertionFailure() << "not both PNG images";
    else if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b))
        result = ::testing::AssertionFailure() << "sizes differ";
    else {
        for (int y = 0; y < height; ++y) {
            // Each row is found by its own surface's stride, which may be longer than the row's
            // pixels.
            const unsigned char* rowA = cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
            const unsigned char* rowB = cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
            // Four bytes a pixel, which takes a 32-bit format for granted. Stopping at the width
            // leaves out the padding at a row's end, whose bytes mean nothing.
            if (std::memcmp(rowA, rowB, static_cast<size_t>(width) * 4) != 0) {
                result = ::testing::AssertionFailure() << "pixels differ in row " << y;
                break;
            }
        }
    }
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
    return result;
}

// The first page of a PDF as a PNG, drawn by poppler.
std::string pdfPage(const std::string& pdf, int page = 1)
{
    // The picture lands beside the PDF, as x.pdf.page.png for x.pdf, so a test that lists that
    // folder must leave such names out.
    const std::string prefix = pdf + ".page";
    const std::string number = std::to_string(page);
    // With -singlefile pdftoppm adds no page number to the name, which is why the result can be
    // read from the bare prefix. A failed run gives an empty string.
    if (std::system(("pdftoppm -r 40 -png -singlefile -f " + number + " -l " + number + " '" + pdf + "' '" + prefix + "'").c_str()) != 0)
        return {};
    return readFile(prefix + ".png");
}

// Gathers stdout alone and drops the command's exit status: a command that fails shows up only as
// missing text, which the caller has to check for.
std::string commandOutput(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // fread may return less than a full buffer, so the count it gives is what is appended.
        // Zero means the end of the output or an error.
        for (size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, count);
        pclose(pipe);
    }
    return text;
}

// `format` is the value of --format, the extension of the written files and the name of the test
// instance, so it must be letters or digits. `options` go unchanged to the batch and to the single
// renders.
struct FormatCase {
    const char* format;
    std::vector<std::string> options;
};

class BatchRender : public testing::TestWithParam<FormatCase> { };

// Two workers, so that files are drawn side by side.
TEST_P(BatchRender, WritesWhatSingleRendersWrite)
{
    const std::string format = GetParam().format;
    if (format == "pdf" && !hasTool("pdftoppm"))
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    TemporaryFolder folder;
    copyExamples(folder, "in");
    // The slash at the end of "batch/" makes the output a folder, although none of that name
    // exists yet.
    std::vector<std::string> arguments { "render", folder / "in", "-o", folder / "batch/", "-j", "2", "--format", format };
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const auto batch = inkpeek(arguments);
    ASSERT_EQ(batch.exitStatus, 0) << batch.err;
    // stderr is no terminal here, so not even a progress bar may appear.
    EXPECT_EQ(batch.out + batch.err, "");
    std::vector<std::string> expectedNames;
    for (const auto& name : exampleNames) {
        const std::string single = folder / (name + "." + format);
        std::vector<std::string> singleArguments { "render", folder / ("in/" + name), "-o", single };
        singleArguments.insert(singleArguments.end(), GetParam().options.begin(), GetParam().options.end());
        ASSERT_EQ(inkpeek(singleArguments).exitStatus, 0);
        const std::string batched = folder / ("batch/" + name + "." + format);
        // SVG must match byte for byte. PNG is compared after decoding, and PDF as its drawn first
        // page, because equal pictures can be stored in different bytes there, a PDF's creation
        // time being one example.
        if (format == "svg") {
            EXPECT_EQ(readFile(batched), readFile(single)) << name;
        } else if (format == "png") {
            EXPECT_TRUE(samePixels(readFile(batched), readFile(single))) << name;
        } else {
            EXPECT_TRUE(samePixels(pdfPage(batched), pdfPage(single))) << name;
        }
        expectedNames.push_back(name + "." + format);
    }
    std::sort(expectedNames.begin(), expectedNames.end());
    std::vector<std::string> written;
    // For PDF the comparison above has put its page pictures into the batch folder, and they are
    // not the program's output.
    for (const auto& name : folder.entries("batch")) {
        if (!name.ends_with(".page.png"))
            written.push_back(name);
    }
    EXPECT_EQ(written, expectedNames);
}

// PNG and PDF carry options of their own, so a batch that dropped the scale, the appearance or the
// size would differ from the single renders.
INSTANTIATE_TEST_SUITE_P(Formats, BatchRender,
    testing::Values(FormatCase { "png", { "--scale", "0.5", "--appearance", "dark" } }, FormatCase { "svg", {} },
        FormatCase { "pdf", { "--size", "500x400" } }),
    [](const auto& info) { return std::string(info.param.format); });

// One unreadable and one missing file stand between and after good ones: the status becomes 1, yet
// both good files are still written and the failed ones leave nothing behind.
TEST(BatchRenderFailures, BadFileIsReportedAndTheOthersAreWritten)
{
    TemporaryFolder folder;
    copyExamples(folder, "in");
    writeFile(folder / "in/bad.quad", "not a curve\n");
    const auto result = inkpeek({ "render", folder / "in/warm-neutral-8ink.quad", folder / "in/bad.quad",
        folder / "in/light-black.kvrc", folder / "missing.vlp", "-o", folder / "out/", "--scale", "0.25" });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    // The workers may finish in either order.
    const std::string badLine = "inkpeek: " + (folder / "in/bad.quad") + ": " + badQuadMessage + "\n";
    const std::string missingLine = "inkpeek: " + (folder / "missing.vlp")
        + ": The file \u201Cmissing.vlp\u201D couldn\u2019t be opened because there is no such file.\n";
    EXPECT_TRUE(result.err == badLine + missingLine || result.err == missingLine + badLine) << result.err;
    EXPECT_EQ(folder.entries("out"), (std::vector<std::string> { "light-black.kvrc.png", "warm-neutral-8ink.quad.png" }));
}

// Both folders hold the same six names, and outputs are named after the file without its folder.
// The message names the first clash, and the listing at the end shows that not even the output
// folder was made.
TEST(BatchRenderFailures, CollidingNamesAreRefusedBeforeAnythingIsDrawn)
{
    TemporaryFolder folder;
    copyExamples(folder, "a");
    copyExamples(folder, "b");
    const auto result = inkpeek({ "render", folder / "a", folder / "b", "-o", folder / "out/" });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err,
        "inkpeek: \u201C" + folder / "a/light-black.kvrc" + "\u201D and \u201C" + folder / "b/light-black.kvrc"
            + "\u201D would both be written to \u201Clight-black.kvrc.png\u201D; nothing was written\n");
    EXPECT_EQ(folder.entries(), (std::vector<std::string> { "a", "b" }));
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
};

class BatchRenderUsage : public testing::TestWithParam<UsageCase> { };

TEST_P(BatchRenderUsage, IsRefusedWithStatusTwo)
{
    std::vector<std::string> arguments = GetParam().arguments;
    // "@" stands for the examples folder: "@matte-8ink.vrx" becomes a path to that file, and "@"
    // alone the folder itself.
    for (auto& argument : arguments) {
        if (argument.starts_with("@"))
            argument = examples + argument.substr(1);
    }
    const auto result = inkpeek(arguments);
    // Status 2 marks a command line that is refused, against 1 for files that fail. The wording is
    // left open, but something must be said.
    EXPECT_EQ(result.exitStatus, 2) << result.err;
    EXPECT_FALSE(result.err.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchRenderUsage,
    testing::Values(UsageCase { "many_files_into_a_file",
                        { "render", "@light-black.kvrc", "@matte-8ink.vrx", "-o", "/tmp/never-made.png" } },
        UsageCase { "format_against_extension", { "render", "@light-black.kvrc", "-o", "/tmp/x.png", "--format", "svg" } },
        UsageCase { "unknown_format", { "render", "@", "-o", "/tmp/never-made/", "--format", "gif" } },
        UsageCase { "no_workers", { "render", "@", "-o", "/tmp/never-made/", "-j", "0" } },
        UsageCase { "sheet_of_unknown_type", { "sheet", "@", "-o", "/tmp/never-made.gif" } },
        UsageCase { "sheet_on_unknown_paper", { "sheet", "@", "-o", "/tmp/never-made.pdf", "--paper", "a3" } }),
    [](const auto& info) { return std::string(info.param.name); });

// A folder holding the kinds among other files, a hidden one and a folder.
void makeMixedFolder(const TemporaryFolder& folder)
{
    copyExamples(folder, "mixed");
    writeFile(folder / "mixed/notes.txt", "not ours");
    writeFile(folder / "mixed/picture.png", "not ours");
    // Its text is no curve, so a walk that took hidden files would also fail with status 1,
    // besides adding a name.
    writeFile(folder / "mixed/.hidden.quad", "hidden");
    // The same bytes as a good example under an upper-case extension, so the walk has to ignore
    // case to find it.
    writeFile(folder / "mixed/UPPER.QUAD", readFile(examples + "warm-neutral-8ink.quad"));
    // Targets to be measured, by their extensions alone.
    const std::string target = "NUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G RGB_B\nEND_DATA_FORMAT\n"
                               "NUMBER_OF_SETS 2\nBEGIN_DATA\n1 100 100 100\n2 0 50 100\nEND_DATA\n";
    writeFile(folder / "mixed/TARGET.TI1", "CTI1\n\n" + target);
    writeFile(folder / "mixed/laid-out.ti2", "CTI2\n\n" + target);
    mkdir((folder / "mixed/deeper").c_str(), 0777);
    // Renamed, because a deep render writes into one flat folder: under its own name the copy
    // would clash with the one a level up, and the whole batch would be refused.
    writeFile(folder / "mixed/deeper/inner.vlp", readFile(examples + "photo-rag-linearization.vlp"));
}

TEST(BatchRenderWalk, TakesOnlyTheKindsItReadsAndGoesDeeperWhenAsked)
{
    TemporaryFolder folder;
    makeMixedFolder(folder);
    std::vector<std::string> expected;
    for (const auto& name : exampleNames)
        expected.push_back(name + ".svg");
    expected.push_back("UPPER.QUAD.svg");
    expected.push_back("TARGET.TI1.svg");
    expected.push_back("laid-out.ti2.svg");
    // Sorting is by byte, which puts TARGET and UPPER before the lower-case names.
    std::sort(expected.begin(), expected.end());
    const auto flat = inkpeek({ "render", folder / "mixed", "-o", folder / "flat/", "--format", "svg" });
    EXPECT_EQ(flat.exitStatus, 0) << flat.err;
    EXPECT_EQ(folder.entries("flat"), expected);

    const auto deep = inkpeek({ "render", "-r", folder / "mixed", "-o", folder / "deep", "--format", "svg" });
    EXPECT_EQ(deep.exitStatus, 2) << "only an existing folder is taken for an output folder without a slash";
    // The command stays the same, and making the folder is all that turns the refusal into a
    // success.
    mkdir((folder / "deep").c_str(), 0777);
    const auto deepAgain = inkpeek({ "render", "-r", folder / "mixed", "-o", folder / "deep", "--format", "svg" });
    EXPECT_EQ(deepAgain.exitStatus, 0) << deepAgain.err;
    expected.push_back("inner.vlp.svg");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.entries("deep"), expected);
}

// Runs the program with stderr (and stdout) on a pseudo-terminal; what it
// printed there.
test::ProgramResult runOnTerminal(const std::vector<std::string>& arguments)
{
    // The pointers lead into `program` and `arguments`, which outlive the call. The list is built
    // before the fork, so that the child has nothing to do but start the program.
    std::vector<char*> argv { const_cast<char*>(program.c_str()) };
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int terminal = -1;
    test::ProgramResult result;
    // forkpty joins the child's stdin, stdout and stderr to the new terminal and gives the parent
    // the other end, so both output streams arrive mixed in `err`.
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        execv(program.c_str(), argv.data());
        // _exit leaves without running the test program's own exit handlers or flushing its
        // buffers a second time. 127 is the shell's status for a command that could not be
        // started.
        _exit(127);
    }
    if (pid < 0)
        return result;
    char buffer[4096];
    // Reading comes before waitpid: a child that filled the terminal's buffer with nobody reading
    // would block and never end.
    for (;;) {
        const ssize_t count = read(terminal, buffer, sizeof buffer);
        if (count > 0)
            result.err.append(buffer, static_cast<size_t>(count));
        else if (count < 0 && errno == EINTR)
            continue;
        else
            break; // EIO once the program has closed its side
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(terminal);
    if (WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    return result;
}

TEST(BatchProgress, ShowsABarOnATerminalOnlyAndErasesIt)
{
    TemporaryFolder folder;
    copyExamples(folder, "in");
    const std::vector<std::string> arguments { "render", folder / "in", "-o", folder / "out/", "--format", "svg" };

    const auto onTerminal = runOnTerminal(arguments);
    EXPECT_EQ(onTerminal.exitStatus, 0) << onTerminal.err;
    // The carriage return brings each drawing back to the start of the line, and the # shows that
    // a bar with some progress was seen.
    EXPECT_NE(onTerminal.err.find("\r[#"), std::string::npos) << onTerminal.err;
    EXPECT_NE(onTerminal.err.find(" 6/6"), std::string::npos) << onTerminal.err;
    // The last thing sent goes back to the first column and erases to the end of the line, leaving
    // it free for the shell's prompt.
    EXPECT_TRUE(onTerminal.err.ends_with("\r\x1b[K")) << onTerminal.err;

    auto quiet = arguments;
    quiet.push_back("--quiet");
    const auto quietOnTerminal = runOnTerminal(quiet);
    EXPECT_EQ(quietOnTerminal.exitStatus, 0);
    EXPECT_EQ(quietOnTerminal.err, "");

    // The third run into the same folder, so existing outputs are also replaced without a word.
    const auto notOnTerminal = inkpeek(arguments);
    EXPECT_EQ(notOnTerminal.exitStatus, 0);
    EXPECT_EQ(notOnTerminal.out + notOnTerminal.err, "");
}

// Five files in 2.5 s make 2.0 a second, so the other five need 2.5 s, shown as 0:03. With nothing
// done there is no rate to show. At width 20 the bar is dropped and the text is cut to 19
// characters, one short of the width.
TEST(BatchProgress, LineFitsTheWidthAndEstimatesTheTimeLeft)
{
    EXPECT_EQ(progressLine(0, 10, 0, 80), "[----------------------------------------] 0/10");
    EXPECT_EQ(progressLine(5, 10, 2.5, 80),
        "[####################--------------------] 5/10  2.0 files/s  0:03 left");
    EXPECT_EQ(progressLine(5, 10, 2.5, 20), "5/10  2.0 files/s  ");
}

TEST(ContactSheet, NumbersItsPagesAndNamesEveryCellInOrder)
{
    if (!hasTool("pdftotext") || !hasTool("pdfinfo"))
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TemporaryFolder folder;
    mkdir((folder / "in").c_str(), 0777);
    // Sixteen files: one more than an A4 page of three columns (five rows)
    // holds.
    for (int i = 1; i <= 15; ++i)
        writeFile(folder / ("in/curve" + std::to_string(i) + ".quad"), readFile(examples + "warm-neutral-8ink.quad"));
    // The bad file comes last and still counts as a cell: the sheet is written in full, with the
    // reason in its place, and the status is 1.
    writeFile(folder / "in/curve16.quad", "not a curve\n");
    const auto result = inkpeek({ "sheet", folder / "in", "-o", folder / "sheet.pdf" });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "inkpeek: " + (folder / "in/curve16.quad") + ": " + badQuadMessage + "\n");

    const std::string info = commandOutput("pdfinfo '" + folder / "sheet.pdf" + "'");
    const auto pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    // stoi skips the spaces after the six characters of "Pages:" and stops at the end of the
    // number.
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 2);
    const std::string text = commandOutput("pdftotext -layout '" + folder / "sheet.pdf" + "' -");
    // Each search starts behind the name found before, so the names must follow in number order.
    // Plain alphabetical order would put curve10 before curve2 and fail.
    size_t at = 0;
    for (int i = 1; i <= 16; ++i) {
        const std::string name = "curve" + std::to_string(i) + ".quad";
        const size_t found = text.find(name, at);
        ASSERT_NE(found, std::string::npos) << name << " in order in\n" << text;
        at = found + name.size();
    }
    EXPECT_NE(text.find("Page 1 of 2"), std::string::npos);
    EXPECT_NE(text.find("Page 2 of 2"), std::string::npos);
    EXPECT_NE(text.find("QuadToneRIP Curve"), std::string::npos);
    EXPECT_NE(text.find("The file is not a valid QuadToneRIP"), std::string::npos) << "the bad file's cell";
}

TEST(ContactSheet, PngGivesOnePicturePerPage)
{
    TemporaryFolder folder;
    copyExamples(folder, "in");
    const auto result = inkpeek({ "sheet", folder / "in", "-o", folder / "sheet.png", "--columns", "4", "--paper",
        "letter" });
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // Six files fit on one page, and the page number goes into the name even so.
    EXPECT_EQ(folder.entries(), (std::vector<std::string> { "in", "sheet-1.png" }));
    cairo_surface_t* page = platform::testing::ImageSurface::decodePng(readFile(folder / "sheet-1.png"));
    // Letter at two pixels a point.
    EXPECT_EQ(cairo_image_surface_get_width(page), 1224);
    // A letter page is 612 by 792 points, which doubles to 1224 by 1584.
    EXPECT_EQ(cairo_image_surface_get_height(page), 1584);
    cairo_surface_destroy(page);
}

} // namespace
