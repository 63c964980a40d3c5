// The drawing commands under an address-space limit (ulimit -v): where it
// leaves room, they draw; where it does not, they fail as on any other error,
// never by a signal.

#include "support/RunProgram.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define INKPEEK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define INKPEEK_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

using test::TemporaryFolder;

// AddressSanitizer reserves terabytes of shadow memory at start, which no
// address-space limit leaves room for: the limit is tried on plain builds.
class AddressSpaceLimit : public testing::Test {
protected:
    void SetUp() override
    {
#ifdef INKPEEK_ADDRESS_SANITIZER
        GTEST_SKIP() << "AddressSanitizer's shadow memory needs an unlimited address space";
#endif
    }
};

const std::string program = INKPEEK_PROGRAM;
const std::string examples = std::string(INKPEEK_SOURCE_DIR) + "/examples/";

test::ProgramResult underLimit(long kibibytes, const std::string& command)
{
    return test::runProgram("/bin/sh", { "-c", "ulimit -v " + std::to_string(kibibytes) + " && exec " + command });
}

TEST_F(AddressSpaceLimit, EveryExampleRendersUnder256MiB)
{
    TemporaryFolder folder;
    for (const char* example : { "light-black.kvrc", "matte-8ink.vrx", "photo-rag-linearization.vlp",
             "rag-grey-wedge.cgats", "rag-photo-chart.cgats", "studio-gamut-v3.kvr", "warm-carbon-v1.kvr", "warm-neutral-8ink.quad" }) {
        const auto result
            = underLimit(262144, program + " render " + examples + example + " -o " + (folder / "out.png") + " --scale 2");
        EXPECT_EQ(result.exitStatus, 0) << example << ": " << result.err;
    }
}

// A sweep from far too little to enough: every command ends with status 0,
// or with 1 and one line for each file that failed. Below what the shared
// libraries themselves need (ICU's data alone maps 30 MiB), the system's
// loader refuses to start the program, also with one line (status 127).
TEST_F(AddressSpaceLimit, TooLittleIsAnErrorNeverASignal)
{
    TemporaryFolder folder;
    struct Command {
        std::string line;
        int files;
    };
    const std::vector<Command> commands {
        { program + " render " + examples + "warm-carbon-v1.kvr -o " + (folder / "a.png") + " --scale 2", 1 },
        { program + " render " + examples + "studio-gamut-v3.kvr -o " + (folder / "a.pdf"), 1 },
        { program + " thumbnail -s 256 " + examples + "studio-gamut-v3.kvr " + (folder / "t.png"), 1 },
        { program + " info " + examples + "rag-photo-chart.cgats", 1 },
        { program + " sheet " + examples + " -o " + (folder / "sheet.pdf"), 1 },
        { program + " render " + examples + " -o " + (folder / "batch") + "/ -j 2 --quiet", 8 },
    };
    // In MiB: finer where the program starts and the libraries load.
    for (const long mebibytes : { 16, 24, 32, 40, 48, 64, 80, 96, 112, 128, 160, 256 }) {
        const long limit = mebibytes * 1024;
        for (const Command& command : commands) {
            const auto result = underLimit(limit, command.line);
            const auto lines = std::count(result.err.begin(), result.err.end(), '\n');
            const bool loaderRefused = result.exitStatus == 127 && lines == 1
                && result.err.find("error while loading shared libraries") != std::string::npos;
            EXPECT_TRUE(result.exitStatus == 0 || (result.exitStatus == 1 && lines >= 1 && lines <= command.files)
                || loaderRefused)
                << limit << " KiB: " << command.line << ": status " << result.exitStatus << ", " << result.err;
        }
    }
}

} // namespace
