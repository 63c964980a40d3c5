#include "platform/graphics/TextMeasure.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <dlfcn.h>

namespace platform {
namespace {

// As in the viewer, whose toolkit has set Fontconfig up before the first
// preview is drawn: the fonts it holds come from that configuration. (The
// program reads the configuration its own way; tests/app covers that.)
TEST(FontConfigurationInUse, staysTheCurrentOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            void* fontconfig = dlopen("libfontconfig.so.1", RTLD_NOW);
            if (!fontconfig)
                std::_Exit(2);
            const auto init = reinterpret_cast<int (*)()>(dlsym(fontconfig, "FcInit"));
            const auto current = reinterpret_cast<void* (*)()>(dlsym(fontconfig, "FcConfigGetCurrent"));
            init();
            void* const before = current();
            (void)measureText("Calibration", { .size = 13 });
            std::_Exit(current() == before ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace platform
