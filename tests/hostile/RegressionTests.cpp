// Every file in tests/data/regressions/ once made the program fail (most were
// found by the fuzz targets in fuzz/). Each must now preview, drawn whole, or
// be refused with the exact message of its kind.

#include "extension/PreviewViewController.h"
#include "platform/graphics/Canvas.h"
#include "platform/view/Render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

const fs::path kFolder = fs::path(INKPEEK_TEST_DATA) / "regressions";

// A missing folder gives an empty list instead of an exception. The sort is needed because
// directory iteration has no defined order, and the tests should run in the same one each time.
std::vector<fs::path> regressionFiles()
{
    std::vector<fs::path> files;
    if (fs::is_directory(kFolder))
        for (const auto& entry : fs::directory_iterator(kFolder))
            if (entry.is_regular_file() && entry.path().extension() != ".md")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The refusals a file of this extension may get; its read cannot fail.
std::set<std::string> refusalsFor(const std::string& extension)
{
    static const std::map<std::string, std::string> labels { { ".kvr", "KVR ink profile" },
        { ".kvrc", "KVR ink component" }, { ".vlp", "VLP linearization process" },
        { ".vrx", "VardaneChrome Profile" } };
    if (extension == ".quad")
        return { "The file is not readable as text.", "The file is not a valid QuadToneRIP .quad curve file." };
    if (extension == ".kvr")
        return { "Could not read the file as a KVR ink profile.", "Could not read the file as a V3 KVR profile." };
    // at() throws for an extension without a label, so a new kind of file needs an entry above
    // before it can be refused here.
    return { "Could not read the file as a " + labels.at(extension) + "." };
}

class Regression : public testing::TestWithParam<fs::path> { };

TEST_P(Regression, previewsOrIsRefusedWithItsMessage)
{
    const fs::path& file = GetParam();
    PreviewViewController controller;
    controller.view().setFrame({ 0, 0, 760, 540 });
    int calls = 0;
    std::optional<platform::HostError> error;
    controller.preparePreviewOfFile(file.string(), [&](std::optional<platform::HostError> reported) {
        ++calls;
        error = std::move(reported);
    });
    // The handler has to run exactly once, and before preparePreviewOfFile returns, because
    // nothing here waits for a later call.
    ASSERT_EQ(calls, 1);
    if (error) {
        EXPECT_TRUE(refusalsFor(file.extension().string()).contains(error->description)) << error->description;
        return;
    }
    controller.view().layout();
    auto canvas = platform::Canvas::create(
        { platform::ImageFormat::png, { 760, 540 }, 1, { 1, 1, 1, 1 } }, platform::Appearance::light());
    ASSERT_TRUE(canvas);
    platform::drawViewTree(controller.view(), canvas->context());
    EXPECT_TRUE(canvas->finish());
}

// gtest accepts only letters, digits and underscores in a test name, and no duplicates: "a-b.vrx"
// and "a_b.vrx" would both become a_b_vrx. The cast matters because isalnum is undefined for
// negative char values.
std::string testName(const testing::TestParamInfo<fs::path>& info)
{
    std::string name = info.param.filename().string();
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, Regression, testing::ValuesIn(regressionFiles()), testName);
// With no regression files the suite has no instances, which gtest would otherwise report as a
// failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Regression);

} // namespace
