#include "platform/io/adviseHugePages.h"

#include "platform/io/HugePageUse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include <sys/mman.h>

namespace {

using testing_support::memoryUse;

// Four huge pages, aligned, advised and touched: backed by huge pages where
// the system has them.
class HugePageRelease : public testing::Test {
protected:
    static constexpr int kPages = 4;

    void SetUp() override
    {
        if (!testing_support::hugePagesOnRequest())
            GTEST_SKIP() << "transparent huge pages are off";
        m_page = platform::hugePageBytes();
        m_mappedBytes = (kPages + 1) * m_page;
        m_mapping = ::mmap(nullptr, m_mappedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(m_mapping, MAP_FAILED);
        const auto address = reinterpret_cast<std::uintptr_t>(m_mapping);
        m_start = reinterpret_cast<char*>((address + m_page - 1) / m_page * m_page);
        platform::adviseHugePages(m_start, kPages * m_page);
        std::memset(m_start, 1, kPages * m_page);
        if (memoryUse(m_start).hugePageBytes < kPages * m_page)
            GTEST_SKIP() << "the system has no huge pages to spare";
    }

    void TearDown() override
    {
        if (m_mapping != nullptr && m_mapping != MAP_FAILED)
            ::munmap(m_mapping, m_mappedBytes);
    }

    std::size_t m_page = 0;
    std::size_t m_mappedBytes = 0;
    void* m_mapping = nullptr;
    char* m_start = nullptr;
};

// Giving back part of a huge page splits it and leaves it charged to the
// process; only whole pages are given back, at once.
TEST_F(HugePageRelease, givesBackOnlyWholePagesAndSplitsNone)
{
    const auto before = memoryUse(m_start);
    // From inside the first page to inside the third: the second alone is whole.
    const char* end = platform::releaseHugePages(m_start + m_page / 2, 2 * m_page);
    EXPECT_EQ(end, m_start + 2 * m_page);
    const auto after = memoryUse(m_start);
    EXPECT_EQ(after.hugePageBytes, before.hugePageBytes - m_page);
    EXPECT_EQ(after.residentBytes, before.residentBytes - m_page);
    EXPECT_EQ(m_start[m_page], 0);
    EXPECT_EQ(m_start[m_page - 1], 1);
    EXPECT_EQ(m_start[2 * m_page], 1);
}

TEST_F(HugePageRelease, keepsARangeWithoutAWholePage)
{
    const auto before = memoryUse(m_start);
    EXPECT_EQ(platform::releaseHugePages(m_start + 1, m_page), m_start + 1);
    const auto after = memoryUse(m_start);
    EXPECT_EQ(after.hugePageBytes, before.hugePageBytes);
    EXPECT_EQ(m_start[1], 1);
}

} // namespace
