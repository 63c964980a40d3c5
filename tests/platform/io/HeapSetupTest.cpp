/*
 * Checks how the heap setup is chosen from two facts: whether the address space is limited, and
 * the system's transparent huge page setting. The table tests the choice as a pure function of
 * both; the death test sets a real limit and runs the setup itself.
 */
#include "platform/io/HeapSetup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/resource.h>

namespace platform {
namespace {

struct SetupCase {
    const char* name;
    bool limited;
    const char* transparentHugePages;
    HeapSetup expected;
};

void PrintTo(const SetupCase& setup, std::ostream* out) { *out << setup.name; }

class HeapSetupChoice : public testing::TestWithParam<SetupCase> { };

TEST_P(HeapSetupChoice, FollowsTheLimitAndTheSystemsSetting)
{
    EXPECT_EQ(chooseHeapSetup(GetParam().limited, GetParam().transparentHugePages), GetParam().expected);
}

// The word in brackets is the active setting. Both madvise and always lead to huge pages, while
// never or an empty text leads to the ordinary heap. A limit outranks the setting, whichever it
// is.
INSTANTIATE_TEST_SUITE_P(Cases, HeapSetupChoice,
    testing::Values(SetupCase { "madvise", false, "always [madvise] never\n", HeapSetup::hugePages },
        SetupCase { "always", false, "[always] madvise never\n", HeapSetup::hugePages },
        SetupCase { "never", false, "always madvise [never]\n", HeapSetup::ordinary },
        SetupCase { "noSuchFile", false, "", HeapSetup::ordinary },
        SetupCase { "limitedWithHugePages", true, "always [madvise] never\n", HeapSetup::addressSpaceLimited },
        SetupCase { "limitedWithout", true, "always madvise [never]\n", HeapSetup::addressSpaceLimited }),
    [](const auto& info) { return std::string(info.param.name); });

// In a child, whose limit and heap are its own: a limit, however large, is
// seen and the huge-page reservation skipped.
TEST(HeapSetupDeathTest, AnyAddressSpaceLimitSkipsTheReservation)
{
    // The limit is 2^40 bytes, one tebibyte. Exit code 2 means that the limit could not be set and
    // 1 that another setup was chosen, so the two failures can be told apart.
    EXPECT_EXIT(
        {
            rlimit limit {};
            limit.rlim_cur = limit.rlim_max = rlim_t { 1 } << 40;
            if (setrlimit(RLIMIT_AS, &limit) != 0)
                std::_Exit(2);
            std::_Exit(setUpHeapForDrawing() == HeapSetup::addressSpaceLimited ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace platform
