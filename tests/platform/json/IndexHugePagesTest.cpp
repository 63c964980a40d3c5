#include "platform/io/HugePageUse.h"
#include "platform/json/JsonDocument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// In a child process: the parser of this thread keeps the index of the
// largest text it has seen, and the tests before this one have shaped it.
TEST(IndexHugePagesDeathTest, aLargeTextIsIndexedIntoHugePages)
{
#if !INKPEEK_SIMDJSON_INDEX_REACHABLE
    GTEST_SKIP() << "this simdjson's index is out of reach: indexed into ordinary pages";
#endif
    if (!testing_support::hugePagesOnRequest())
        GTEST_SKIP() << "transparent huge pages are off";
    EXPECT_EXIT(
        {
            // Two structural characters in nine bytes: an index of 16 MiB
            // for 36 MiB of text.
            std::string text = "[";
            for (int i = 0; i < 4 << 20; ++i)
                text += "\"abcdef\",";
            text += "0]";
            const std::size_t size = text.size();
            text.append(platform::json::kParsePadding, ' ');
            const std::size_t before = testing_support::memoryUse().hugePageBytes;
            const auto document = platform::json::Document::parse(std::string_view(text.data(), size),
                platform::json::kParsePadding);
            const std::size_t after = testing_support::memoryUse().hugePageBytes;
            const bool indexed = document.status() == platform::json::ParseStatus::ok;
            std::_Exit(indexed && after >= before + (std::size_t { 8 } << 20) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
