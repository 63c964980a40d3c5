// Measurement files built to cost memory or time, read by `inkpeek info`
// under an address-space limit, as a desktop's thumbnailer may run it: each
// is read or refused with its exact message within the limit and the time
// bound, never ended by the limit.

#include "ChildProcess.h"
#include "HostileFiles.h"

#include <gtest/gtest.h>

#include <fstream>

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

// The files are written in pieces, never held whole: a child's peak
// resident size counts the test's own up to the moment it starts.
std::function<void(const fs::path&)> repeated(std::string head, std::string piece, std::size_t count, std::string tail)
{
    return [=](const fs::path& path) { writeRepeated(path, head, piece, count, tail); };
}

std::string tooLarge(const std::string& limit) { return "The measurement file is too large to read: " + limit + "."; }

const std::string kLabHead = "CGATS.17\nBEGIN_DATA_FORMAT\nLAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nBEGIN_DATA\n";

// A device field's name of `tens` times ten bytes, then `rows` patches.
std::function<void(const fs::path&)> longFieldName(std::size_t tens, std::size_t rows)
{
    std::string tail = " LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nBEGIN_DATA\n";
    for (std::size_t i = 0; i < rows; ++i)
        tail += "1 0 50 0 0\n";
    return repeated("CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_", "RRRRRRRRRR", tens, tail + "END_DATA\n");
}

// Sets of 2048 fields written one value a line: every set spans 2048 lines.
std::function<void(const fs::path&)> setsOverLines(std::size_t sets)
{
    std::string head = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B";
    for (int i = 4; i < 2048; ++i)
        head += " F" + std::to_string(i);
    std::string set = "S\n50\n0\n0\n";
    for (int i = 4; i < 2048; ++i)
        set += "1\n";
    return repeated(head + "\nEND_DATA_FORMAT\nBEGIN_DATA\n", set, sets, "END_DATA\n");
}

// The pairs layout with all but one wavelength from 300 to 900 nm, another
// one left out in each set, so that no set shares the weights of the one
// before.
std::function<void(const fs::path&)> shuffledPairs(std::size_t sets)
{
    return [sets](const fs::path& path) {
        std::ofstream file(path, std::ios::binary);
        file << "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID";
        for (int i = 0; i < 600; ++i)
            file << " SPECTRAL_NM SPECTRAL_VAL";
        file << "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
        for (std::size_t set = 0; set < sets; ++set) {
            file << set;
            for (std::size_t i = 0; i < 601; ++i) {
                if (i != set % 601)
                    file << ' ' << 900 - i << " 0.5";
            }
            file << '\n';
        }
        file << "END_DATA\n";
    };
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
        LimitCase { "long_device_field_name", "name.cgats", longFieldName(130'000, 1000), tooLarge("a line longer than 1 MiB"), 1 },
        LimitCase { "device_field_name_of_100000_bytes", "name.cgats", longFieldName(10'000, 10'000),
            tooLarge("a field name longer than 256 bytes"), 1 },
        LimitCase { "sets_over_2048_lines_each", "lines.cgats", setsOverLines(120), "", 3 },
        LimitCase { "pairs_in_a_new_order_every_set", "pairs.cgats", shuffledPairs(3000), "", 5 },
        LimitCase { "rows_past_the_limit", "rows.cgats", repeated(kLabHead, "5 0 0\n", 250'001, "END_DATA\n"),
            tooLarge("more than 250000 rows of data"), 2 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hostile
