// Comparing two hostile wedges: every loop is bounded by what the files hold,
// not by the values in them. Tones of 1e8 % once sized the comparison (until
// the allocator gave up and the process aborted); 1e300 % never ended it.
// The program runs under an address-space limit, as a thumbnailer host runs
// it, and a time limit.

#include "ChildProcess.h"
#include "HostileFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace hostile {
namespace {

// A K wedge whose darkest step is printed at `darkest` %, every step
// `lighter` L* lighter than a wedge of the same tones given 0.
std::string kWedge(const std::string& darkest, double lighter)
{
    std::string text = "CGATS.17\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\n"
                       "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                       "NUMBER_OF_SETS 5\nBEGIN_DATA\n";
    const char* tones[] { "0", "25", "50", "75", darkest.c_str() };
    const double lightness[] { 95, 74, 52, 30, 6 };
    for (int i = 0; i < 5; ++i)
        text += std::to_string(i + 1) + " 0 0 0 " + tones[i] + " " + std::to_string(lightness[i] + lighter) + " 0 0\n";
    return text + "END_DATA\n";
}

struct WedgeCase {
    const char* name;
    std::string darkest;
};

std::ostream& operator<<(std::ostream& out, const WedgeCase& c) { return out << c.name; }

class HostileWedgeComparison : public testing::TestWithParam<WedgeCase> { };

TEST_P(HostileWedgeComparison, endsWithinBoundsWithAReport)
{
    const fs::path folder = fs::temp_directory_path() / ("inkpeek-wedges-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path a = folder / "a.cgats";
    const fs::path b = folder / "b.cgats";
    writeText(a, kWedge(GetParam().darkest, 0));
    writeText(b, kWedge(GetParam().darkest, 1.5));

    // AddressSanitizer's shadow memory needs an unlimited address space.
    const std::string limit = kSanitized ? "true" : "ulimit -v 1048576";
    const ChildResult result = runChild({ "/bin/sh", "-c", limit + " && exec \"$0\" \"$@\"", INKPEEK_PROGRAM, "compare",
                                            a.string(), b.string() },
        { .timeoutSeconds = kSanitized ? 60 : 20, .whileRunning = {} });
    fs::remove_all(folder);

    ASSERT_FALSE(result.timedOut) << "still running after " << result.wallSeconds << " s";
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.out.find("Wedge: B \u2212 A by tone"), std::string::npos) << result.out;
    EXPECT_LE(result.cpuSeconds, kSanitized ? 8 : 1);
    if (!kSanitized) {
        EXPECT_LE(result.peakMiB, 60);
    }
}

INSTANTIATE_TEST_SUITE_P(DarkestTone, HostileWedgeComparison,
    testing::Values(WedgeCase { "hundred_million_percent", "1e8" }, WedgeCase { "1e300_percent", "1e300" },
        WedgeCase { "largest_double", "1.7976931348623157e308" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hostile
