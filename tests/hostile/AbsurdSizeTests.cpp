// `render` refuses sizes and scales whose image would be absurd before it
// reads anything, as a usage error (status 2), and creates no file.

#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hostile {
namespace {

namespace fs = std::filesystem;

struct SizeCase {
    const char* name;
    std::vector<std::string> options;
};

// GoogleTest prints parameters through this operator, so a failure shows the case's name rather
// than raw bytes.
std::ostream& operator<<(std::ostream& out, const SizeCase& c) { return out << c.name; }

class AbsurdSize : public testing::TestWithParam<SizeCase> { };

TEST_P(AbsurdSize, isAUsageErrorAndWritesNothing)
{
    // The process id keeps test processes that run side by side from sharing an output path.
    const fs::path output = fs::temp_directory_path() / ("inkpeek-absurd-" + std::to_string(::getpid()) + ".png");
    std::vector<std::string> argv { INKPEEK_PROGRAM, "render", INKPEEK_SOURCE_DIR "/examples/matte-8ink.vrx", "-o",
        output.string() };
    // The options under test come last, after complete input and output arguments.
    argv.insert(argv.end(), GetParam().options.begin(), GetParam().options.end());
    const ChildResult result = runChild(argv);
    EXPECT_EQ(result.exitStatus, 2) << result.err;
    EXPECT_NE(result.err, "");
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(fs::exists(output));
    if (!kSanitized) {
        EXPECT_LT(result.peakMiB, 40); // refused before any surface exists
    }
}

// 3000 * 16 = 48000 makes a side too long only through the scale, while 15000x15000 keeps both
// sides below 32767 but asks for 225 million pixels. 1e400 is beyond the range of a double; 1e308
// fits, but overflows once multiplied by a side of 2 or more.
INSTANTIATE_TEST_SUITE_P(Render, AbsurdSize,
    testing::Values(SizeCase { "largest_size_at_default_scale", { "--size", "32767x32767" } },
        SizeCase { "side_beyond_limit_by_scale", { "--size", "3000x10", "--scale", "16" } },
        SizeCase { "too_many_pixels", { "--size", "15000x15000", "--scale", "1" } },
        SizeCase { "side_beyond_limit", { "--size", "40000x10" } },
        SizeCase { "not_a_number", { "--size", "nanxnan" } },
        SizeCase { "infinite", { "--size", "infx100" } },
        SizeCase { "overflowing", { "--size", "1e400x100" } },
        SizeCase { "zero", { "--size", "0x100" } },
        SizeCase { "negative", { "--size", "-760x540" } },
        SizeCase { "zero_scale", { "--scale", "0" } },
        SizeCase { "not_a_number_scale", { "--scale", "nan" } },
        SizeCase { "huge_scale", { "--scale", "1e308" } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hostile
