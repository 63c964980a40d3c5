// Memory that runs out past every handler ends the program with one line and
// status 1, not abort's core dump; any other escaping exception still aborts.

#include "support/RunProgram.h"

#include <gtest/gtest.h>

namespace {

struct EscapeCase {
    const char* where;
};

class OutOfMemoryEverywhere : public testing::TestWithParam<EscapeCase> { };

TEST_P(OutOfMemoryEverywhere, endsWithOneLineAndStatusOne)
{
    const auto result = test::runProgram(INKPEEK_OOM_PROBE, { GetParam().where });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "probe: not enough memory\n");
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(Escapes, OutOfMemoryEverywhere, testing::Values(EscapeCase { "thread" }, EscapeCase { "noexcept" }),
    [](const auto& info) { return std::string(info.param.where); });

TEST(OutOfMemory, anotherEscapingExceptionStillAborts)
{
    const auto result = test::runProgram(INKPEEK_OOM_PROBE, { "other" });
    EXPECT_EQ(result.exitStatus, -1);
    EXPECT_EQ(result.err.find("not enough memory"), std::string::npos);
}

} // namespace
