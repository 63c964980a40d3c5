// Which shared libraries each command maps: the drawing libraries only to
// draw, the text libraries (Pango and the GLib stack it brings) only to lay
// out text. Counted from the dynamic loader's own account of the files it
// opened (LD_DEBUG=files), written to a folder of the test's.

#include "support/RunProgram.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test::TemporaryFolder;

const std::string examples = std::string(INKPEEK_SOURCE_DIR) + "/examples/";

// The libraries watched, by the start of their file names.
const std::vector<std::string> drawing { "libinkpeek-draw.so", "libcairo.so" };
const std::vector<std::string> text { "libinkpeek-text.so", "libpango-1.0.so", "libpangocairo-1.0.so",
    "libharfbuzz.so", "libglib-2.0.so", "libgobject-2.0.so", "libgio-2.0.so" };
const std::vector<std::string> colour { "liblcms2.so" };
const std::vector<std::string> unicode { "libinkpeek-unicode.so", "libicuuc.so", "libicui18n.so" };

// The names of the files the loader mapped while `arguments` ran.
std::set<std::string> mappedLibraries(const std::vector<std::string>& arguments)
{
    TemporaryFolder account;
    std::vector<std::string> line { "LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + account / "ld", INKPEEK_PROGRAM };
    line.insert(line.end(), arguments.begin(), arguments.end());
    const auto result = test::runProgram("/usr/bin/env", line);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    std::set<std::string> mapped;
    // One account per process: only the program's own counts, not that of a
    // child the sanitizers start to symbolise a report (LLVM's, which maps
    // ICU through libxml2).
    const std::string ownAccount = std::string("needed by ") + INKPEEK_PROGRAM + " [";
    for (const std::string& name : account.entries()) {
        const std::string text = test::readFile(account / name);
        if (text.find(ownAccount) == std::string::npos)
            continue;
        std::istringstream lines(text);
        for (std::string entry; std::getline(lines, entry);) {
            const auto start = entry.find("file=");
            if (start == std::string::npos || entry.find("generating link map") == std::string::npos)
                continue;
            const std::string path = entry.substr(start + 5, entry.find(' ', start) - start - 5);
            mapped.insert(std::filesystem::path(path).filename());
        }
    }
    return mapped;
}

// Those of `watched` whose names start one of `mapped`.
std::vector<std::string> present(const std::set<std::string>& mapped, const std::vector<std::string>& watched)
{
    std::vector<std::string> found;
    for (const std::string& library : watched) {
        if (std::any_of(mapped.begin(), mapped.end(), [&](const std::string& name) { return name.starts_with(library); }))
            found.push_back(library);
    }
    return found;
}

enum class Maps { nothing, drawing, drawingAndText };

struct CommandCase {
    const char* name;
    std::vector<std::string> arguments; // "OUT/" stands for the output folder
    Maps maps;
    // ICU only for text beyond ASCII or names sorted by their natural order.
    bool mapsUnicode = false;
    // LittleCMS only for colour maths.
    bool mapsColour = false;
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class LibraryMap : public testing::TestWithParam<CommandCase> { };

TEST_P(LibraryMap, MapsOnlyWhatTheCommandUses)
{
    TemporaryFolder output;
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(argument.starts_with("OUT/") ? output / argument.substr(4) : argument);
    const std::set<std::string> mapped = mappedLibraries(arguments);
    const Maps maps = GetParam().maps;
    const std::vector<std::string> none;
    const bool draws = maps != Maps::nothing;
    EXPECT_EQ(present(mapped, drawing), draws ? drawing : none);
    EXPECT_EQ(present(mapped, text), maps == Maps::drawingAndText ? text : none);
    EXPECT_EQ(present(mapped, colour), GetParam().mapsColour ? colour : none);
    EXPECT_EQ(present(mapped, unicode), GetParam().mapsUnicode ? unicode : none);
}

CommandCase thumbnail(const char* name, const char* example, int size, Maps maps, bool mapsUnicode = false)
{
    return { name, { "thumbnail", "-s", std::to_string(size), examples + example, "OUT/thumbnail.png" }, maps,
        mapsUnicode };
}

INSTANTIATE_TEST_SUITE_P(Commands, LibraryMap,
    // The shipped curve file's comment names a paper beyond ASCII: comments
    // are not case-mapped, so it needs no ICU.
    testing::Values(CommandCase { "info", { "info", examples + "warm-neutral-8ink.quad" }, Maps::nothing },
        CommandCase { "info_of_names_beyond_ascii",
            { "info", std::string(INKPEEK_TEST_DATA) + "/quad/accented-ink-names.quad" }, Maps::nothing, true },
        CommandCase { "dump", { "dump", examples + "studio-gamut-v3.kvr" }, Maps::nothing },
        // L*a*b* values need no colour maths; XYZ values need LittleCMS, and
        // nothing to draw with.
        CommandCase { "info_of_lab_measurements", { "info", examples + "rag-photo-chart.cgats" }, Maps::nothing },
        CommandCase { "info_of_xyz_measurements",
            { "info", std::string(INKPEEK_TEST_DATA) + "/measurement/xyz-d50-white.cgats" }, Maps::nothing, false,
            true },
        // Colour differences are LittleCMS's.
        CommandCase { "compare_of_a_profile_with_itself",
            { "compare", examples + "studio-gamut-v3.kvr", examples + "studio-gamut-v3.kvr" }, Maps::nothing, false, true },
        // Small thumbnails draw no text.
        thumbnail("thumbnail_16_quad", "warm-neutral-8ink.quad", 16, Maps::drawing),
        thumbnail("thumbnail_256_quad", "warm-neutral-8ink.quad", 256, Maps::drawing),
        thumbnail("thumbnail_399_quad", "warm-neutral-8ink.quad", 399, Maps::drawing),
        thumbnail("thumbnail_256_profile_v3", "studio-gamut-v3.kvr", 256, Maps::drawing),
        // Its inks LC2 and LC10 are ordered by their digits, without ICU.
        thumbnail("thumbnail_256_profile_v1", "warm-carbon-v1.kvr", 256, Maps::drawing),
        thumbnail("thumbnail_256_components", "light-black.kvrc", 256, Maps::drawing),
        thumbnail("thumbnail_256_linearization", "photo-rag-linearization.vlp", 256, Maps::drawing),
        thumbnail("thumbnail_256_vrx_profile", "matte-8ink.vrx", 256, Maps::drawing),
        thumbnail("thumbnail_256_wedge", "rag-grey-wedge.cgats", 256, Maps::drawing),
        thumbnail("thumbnail_256_chart", "rag-photo-chart.cgats", 256, Maps::drawing),
        // Large ones are the preview, with its text.
        thumbnail("thumbnail_400_quad", "warm-neutral-8ink.quad", 400, Maps::drawingAndText),
        thumbnail("thumbnail_1024_profile_v3", "studio-gamut-v3.kvr", 1024, Maps::drawingAndText),
        CommandCase { "render", { "render", examples + "warm-neutral-8ink.quad", "-o", "OUT/preview.png" },
            Maps::drawingAndText },
        CommandCase { "tree", { "tree", examples + "warm-neutral-8ink.quad" }, Maps::drawingAndText }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
