// Measurement files built to cost memory or time, read by `inkpeek info`
// under an address-space limit, as a desktop's thumbnailer may run it: each
// is read or refused with its exact message within the limit and the time
// bound, never ended by the limit.

#include "ChildProcess.h"
#include "HostileFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace hostile {
namespace {

// Well above what inkpeek maps to read a file (its libraries, its heap),
// far below what the files below once took.
constexpr int kAddressSpaceMiB = 1024;

struct LimitCase {
    const char* name;
    std::string fileName;
    std::function<void(const fs::path&)> make;
    // The exact refusal, or empty when the file is read.
    std::string message;
    double maxSeconds;
};

std::ostream& operator<<(std::ostream& out, const LimitCase& c) { return out << c.name; }

std::string repeatedText(const std::string& piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

std::function<void(const fs::path&)> text(std::string content)
{
    return [content = std::move(content)](const fs::path& path) { writeText(path, content); };
}

std::string tooLarge(const std::string& limit) { return "The measurement file is too large to read: " + limit + "."; }

// Sets of 2048 fields written one value a line: every set spans 2048 lines.
std::string setsOverLines(std::size_t sets)
{
    std::string text = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B";
    for (int i = 4; i < 2048; ++i)
        text += " F" + std::to_string(i);
    text += "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
    for (std::size_t set = 0; set < sets; ++set)
        text += "S" + std::to_string(set) + "\n50\n0\n0\n" + repeatedText("1\n", 2044);
    return text + "END_DATA\n";
}

// The pairs layout with all but one wavelength from 300 to 900 nm, another
// one left out in each set, so that no set shares the weights of the one
// before.
std::string shuffledPairs(std::size_t sets)
{
    std::string text = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID" + repeatedText(" SPECTRAL_NM SPECTRAL_VAL", 600)
        + "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
    for (std::size_t set = 0; set < sets; ++set) {
        text += std::to_string(set);
        for (std::size_t i = 0; i < 601; ++i) {
            if (i != set % 601)
                text += " " + std::to_string(900 - i) + " 0.5";
        }
        text += "\n";
    }
    return text + "END_DATA\n";
}

class MeasurementLimit : public testing::TestWithParam<LimitCase> { };

TEST_P(MeasurementLimit, ReadOrRefusedWithinTheLimit)
{
    const LimitCase& c = GetParam();
    char pattern[] = "/tmp/inkpeek-limits-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    const fs::path input = folder / c.fileName;
    c.make(input);

    const ChildResult result = runChild({ INKPEEK_PROGRAM, "info", input.string() },
        { .timeoutSeconds = kSanitized ? 120 : 30, .whileRunning = {}, .addressSpaceMiB = kSanitized ? 0 : kAddressSpaceMiB });
    fs::remove_all(folder);

    ASSERT_FALSE(result.timedOut);
    std::cout << "[ measured ] " << c.name << ": " << result.peakMiB << " MiB, " << result.cpuSeconds << " s cpu\n";
    if (c.message.empty()) {
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.err, "inkpeek: " + c.message + "\n");
        EXPECT_EQ(result.out, "");
    }
    EXPECT_LE(result.cpuSeconds, c.maxSeconds * (kSanitized ? 8 : 1));
}

INSTANTIATE_TEST_SUITE_P(Files, MeasurementLimit,
    testing::Values(
        // One device field's name of 1.3 MB, once copied into every patch.
        LimitCase { "long_device_field_name", "name.cgats",
            text("CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_" + std::string(1'300'000, 'R') + " LAB_L LAB_A LAB_B\n"
                "END_DATA_FORMAT\nBEGIN_DATA\n" + repeatedText("1 0 50 0 0\n", 1000) + "END_DATA\n"),
            tooLarge("a line longer than 1 MiB"), 1 },
        LimitCase { "device_field_name_of_100000_bytes", "name.cgats",
            text("CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_" + std::string(100'000, 'R') + " LAB_L LAB_A LAB_B\n"
                "END_DATA_FORMAT\nBEGIN_DATA\n" + repeatedText("1 0 50 0 0\n", 10000) + "END_DATA\n"),
            tooLarge("a field name longer than 256 bytes"), 1 },
        LimitCase { "sets_over_2048_lines_each", "lines.cgats", text(setsOverLines(120)), "", 3 },
        LimitCase { "pairs_in_a_new_order_every_set", "pairs.cgats", text(shuffledPairs(3000)), "", 5 },
        LimitCase { "rows_past_the_limit", "rows.cgats",
            text("CGATS.17\nBEGIN_DATA_FORMAT\nLAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nBEGIN_DATA\n"
                + repeatedText("5 0 0\n", 250001) + "END_DATA\n"),
            tooLarge("more than 250000 rows of data"), 2 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hostile
