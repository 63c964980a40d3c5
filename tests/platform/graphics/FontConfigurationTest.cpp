#include "platform/graphics/TextMeasure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <dlfcn.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

struct ConfigurationCase {
    const char* name;
    // The configuration file's text; none: the file does not exist.
    const char* text;
};

void PrintTo(const ConfigurationCase& configuration, std::ostream* out) { *out << configuration.name; }

class FontConfiguration : public ::testing::TestWithParam<ConfigurationCase> { };

// The configuration is read once per process, so each case runs in a
// process of its own, started afresh.
TEST_P(FontConfiguration, textDrawsWhateverTheConfigurationIs)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path file = fs::temp_directory_path() / ("inkpeek-fonts-" + std::to_string(::getpid()) + ".conf");
    if (GetParam().text)
        std::ofstream(file) << GetParam().text;
    EXPECT_EXIT(
        {
            ::setenv("FONTCONFIG_FILE", file.c_str(), 1);
            const double width = measureText("Calibration", { .size = 13 }).width;
            // The child runs the test from its start, so it wrote a file of its own.
            std::error_code ignored;
            fs::remove(file, ignored);
            std::_Exit(width > 40 && width < 120 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    fs::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Cases, FontConfiguration,
    ::testing::Values(
        ConfigurationCase { "theSystemsRules",
            "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts</dir>"
            "<cachedir>/var/cache/fontconfig</cachedir><include ignore_missing=\"yes\">/etc/fonts/conf.d</include>"
            "</fontconfig>" },
        ConfigurationCase { "noCacheFolder", "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts</dir></fontconfig>" },
        ConfigurationCase { "malformed", "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts" },
        ConfigurationCase { "missing", nullptr }),
    [](const ::testing::TestParamInfo<ConfigurationCase>& info) { return std::string(info.param.name); });

// As in the viewer, whose toolkit has set Fontconfig up before the first
// preview is drawn: the fonts it holds come from that configuration.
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
