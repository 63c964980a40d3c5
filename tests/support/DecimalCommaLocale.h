#pragma once

// The process's locale set to one that writes decimal commas (de_DE.UTF-8),
// as the viewer's and the KDE plugin's toolkits set the user's, for the
// length of a test; the test skips where the machine lacks it.

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>

namespace test {

class DecimalCommaLocale : public testing::Test {
protected:
    void SetUp() override
    {
        try {
            std::locale::global(std::locale("de_DE.UTF-8"));
        } catch (const std::runtime_error&) {
            GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/setup makes it)";
        }
    }
    void TearDown() override { std::locale::global(std::locale::classic()); }
};

} // namespace test
