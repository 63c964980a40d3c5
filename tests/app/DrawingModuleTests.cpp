// The program without its drawing module, or with a broken one: each command
// that needs it fails as on any other error, and leaves nothing behind.

#include "support/RunProgram.h"
#include "support/TemporaryFolder.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using test::TemporaryFolder;

const std::string examples = std::string(INKPEEK_SOURCE_DIR) + "/examples/";
const std::string quad = examples + "warm-neutral-8ink.quad";
const std::string profile = examples + "studio-gamut-v3.kvr";
const std::string missingModule
    = "inkpeek: cannot load the drawing libraries: libinkpeek-draw.so is not installed with the program\n";

// The program alone in a folder of its own: the module is looked for beside
// it and where the install puts it relative to it, so it finds none. Deep
// enough that those relative places stay inside the folder, where an
// installed package cannot be.
class WithoutModule : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_folder / "usr/libexec/inkpeek");
        std::error_code error;
        std::filesystem::create_hard_link(INKPEEK_PROGRAM, m_program, error);
        if (error)
            std::filesystem::copy_file(INKPEEK_PROGRAM, m_program);
    }

    test::ProgramResult run(const std::vector<std::string>& arguments) const
    {
        return test::runProgram(m_program, arguments);
    }
    // Where the program looks first.
    std::string modulePath() const { return m_folder / "usr/libexec/inkpeek/libinkpeek-draw.so"; }

    TemporaryFolder m_folder;
    TemporaryFolder m_output;
    std::string m_program = m_folder / "usr/libexec/inkpeek/inkpeek";
};

TEST_F(WithoutModule, ReadingACurveFileNeedsNoModule)
{
    const auto result = run({ "info", quad });
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

// ICU is loaded only for text beyond ASCII: an ink named so needs it.
TEST_F(WithoutModule, NamesBeyondAsciiNeedTheUnicodeModule)
{
    const auto result = run({ "info", std::string(INKPEEK_TEST_DATA) + "/quad/accented-ink-names.quad" });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
        "inkpeek: cannot load the Unicode libraries: libinkpeek-unicode.so is not installed with the program\n");
}

struct FailingCommand {
    const char* name;
    std::vector<std::string> arguments; // "OUT/" stands for the output folder
    // The error, when not the drawing module's.
    std::string error = missingModule;
};

const std::string missingColourModule
    = "inkpeek: cannot load the colour libraries: libinkpeek-colour.so is not installed with the program\n";

void PrintTo(const FailingCommand& command, std::ostream* out) { *out << command.name; }

class WithoutModuleFails : public WithoutModule, public testing::WithParamInterface<FailingCommand> { };

// One line, status 1, and the output folder as it was: no picture, no
// temporary file.
TEST_P(WithoutModuleFails, WithOneLineAndWritesNothing)
{
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(argument.starts_with("OUT/") ? m_output / argument.substr(4) : argument);
    const auto result = run(arguments);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, GetParam().error);
    EXPECT_EQ(m_output.entries(), std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(Commands, WithoutModuleFails,
    testing::Values(FailingCommand { "render", { "render", quad, "-o", "OUT/out.png" } },
        FailingCommand { "render_pdf", { "render", profile, "-o", "OUT/out.pdf" } },
        FailingCommand { "thumbnail", { "thumbnail", "-s", "128", profile, "OUT/thumb.png" } },
        FailingCommand { "tree", { "tree", quad } },
        FailingCommand { "sheet", { "sheet", quad, profile, "-o", "OUT/sheet.pdf" } },
        // L*a*b* values need no colour maths; XYZ values and colour
        // differences need LittleCMS, which has a module of its own.
        FailingCommand { "measurement_info",
            { "info", std::string(INKPEEK_TEST_DATA) + "/measurement/xyz-d50-white.cgats" }, missingColourModule },
        FailingCommand { "compare_colours", { "compare", profile, profile }, missingColourModule }),
    [](const auto& info) { return std::string(info.param.name); });

// In a batch each file is reported on its own line and the batch goes on.
TEST_F(WithoutModule, BatchReportsEveryFile)
{
    const auto result = run({ "render", quad, profile, "-o", m_output.path() + "/", "--quiet", "-j", "2" });
    EXPECT_EQ(result.exitStatus, 1);
    const std::string reason = missingModule.substr(std::string("inkpeek: ").size());
    for (const std::string& shown : { quad, profile })
        EXPECT_NE(result.err.find("inkpeek: " + shown + ": " + reason), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2) << result.err;
    EXPECT_EQ(m_output.entries(), std::vector<std::string> {});
}

// With the drawing module but not the text module beside it: a picture
// without text draws, a picture with text fails on one line, and neither
// leaves anything half-written.
TEST_F(WithoutModule, TextModuleIsNeededOnlyForText)
{
    std::filesystem::copy_file(std::filesystem::path(INKPEEK_PROGRAM).parent_path() / "libinkpeek-draw.so", modulePath());
    const auto small = run({ "thumbnail", "-s", "256", quad, m_output / "small.png" });
    EXPECT_EQ(small.exitStatus, 0) << small.err;
    EXPECT_EQ(m_output.entries(), std::vector<std::string> { "small.png" });
    for (const auto& arguments : { std::vector<std::string> { "thumbnail", "-s", "512", quad, m_output / "large.png" },
             std::vector<std::string> { "render", quad, "-o", m_output / "preview.png" } }) {
        const auto result = run(arguments);
        EXPECT_EQ(result.exitStatus, 1) << arguments[0];
        EXPECT_EQ(result.err,
            "inkpeek: cannot load the drawing libraries: libinkpeek-text.so is not installed with the program\n");
    }
    EXPECT_EQ(m_output.entries(), std::vector<std::string> { "small.png" });
}

// A file in the module's place that is not a loadable library: the loader's
// own reason, on one line.
TEST_F(WithoutModule, BrokenModuleIsReportedOnOneLine)
{
    test::writeFile(modulePath(), "not a library\n");
    const auto result = run({ "render", quad, "-o", m_output / "out.png" });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(result.err.starts_with("inkpeek: cannot load the drawing libraries: " + modulePath() + ": "))
        << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(m_output.entries(), std::vector<std::string> {});
}

// A library of ours that is not the module (it lacks the entry point).
TEST_F(WithoutModule, LibraryWithoutTheEntryPointIsRefused)
{
    Dl_info zlib {};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&zlibVersion), &zlib), 0);
    std::filesystem::copy_file(zlib.dli_fname, modulePath());
    const auto result = run({ "render", quad, "-o", m_output / "out.png" });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "inkpeek: cannot load the drawing libraries: libinkpeek-draw.so is not inkpeek's drawing module\n");
    EXPECT_EQ(m_output.entries(), std::vector<std::string> {});
}

} // namespace
