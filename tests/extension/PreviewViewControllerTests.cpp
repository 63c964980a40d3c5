/*
 * Drives the preview controller with example files and bad paths, and checks what its root view
 * holds afterwards. All requests go through one helper that counts completions and keeps the last
 * error. A success leaves exactly one child in the root view, replacing any earlier one; a failure
 * reports its message once and leaves the children as they were.
 */
#include "extension/PreviewViewController.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

const std::string examples = std::string(INKPEEK_SOURCE_DIR) + "/examples/";

struct Outcome {
    int calls = 0;
    std::optional<platform::HostError> error;
};

// The handler writes into a local by reference, so it must run before preparePreviewOfFile
// returns; a later call would write to a dead object.
Outcome request(PreviewViewController& controller, const std::string& path)
{
    Outcome outcome;
    controller.preparePreviewOfFile(path, [&](std::optional<platform::HostError> error) {
        ++outcome.calls;
        outcome.error = std::move(error);
    });
    return outcome;
}

TEST(PreviewViewController, RootViewAndPreferredSize)
{
    PreviewViewController controller;
    EXPECT_EQ(controller.view().frame(), platform::Rect(0, 0, 760, 540));
    EXPECT_EQ(controller.preferredContentSize(), (platform::Size { 760, 540 }));
    EXPECT_TRUE(controller.view().children().empty());
}

TEST(PreviewViewController, SecondRequestReplacesTheFirst)
{
    PreviewViewController controller;
    EXPECT_FALSE(request(controller, examples + "warm-neutral-8ink.quad").error);
    // Kept only for comparing addresses and never dereferenced, as the second request may destroy
    // this view.
    const platform::View* first = controller.view().children().front().get();
    const Outcome second = request(controller, examples + "light-black.kvrc");
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(second.error);
    ASSERT_EQ(controller.view().children().size(), 1u);
    EXPECT_NE(controller.view().children().front().get(), first);
}

TEST(PreviewViewController, FailureKeepsThePreviousPreview)
{
    PreviewViewController controller;
    request(controller, examples + "warm-neutral-8ink.quad");
    const platform::View* first = controller.view().children().front().get();
    const Outcome failed = request(controller, examples + "make-examples.py");
    EXPECT_EQ(failed.calls, 1);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->description, "Unsupported file type \u201C.py\u201D.");
    ASSERT_EQ(controller.view().children().size(), 1u);
    EXPECT_EQ(controller.view().children().front().get(), first);
}

// The name becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
struct Refusal {
    const char* name;
    std::string path;
    const char* description;
};

class PreviewViewControllerRefuses : public testing::TestWithParam<Refusal> { };

TEST_P(PreviewViewControllerRefuses, CompletesOnceWithTheMessage)
{
    PreviewViewController controller;
    const Outcome outcome = request(controller, GetParam().path);
    EXPECT_EQ(outcome.calls, 1);
    // Stops here when there is no error, since the next line dereferences it.
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->description, GetParam().description);
    EXPECT_TRUE(controller.view().children().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, PreviewViewControllerRefuses,
    testing::Values(
        Refusal { "unsupported_extension", examples + "make-examples.py", "Unsupported file type \u201C.py\u201D." },
        Refusal { "missing_file", examples + "missing.quad",
            "The file \u201Cmissing.quad\u201D couldn\u2019t be opened because there is no such file." },
        Refusal { "file_url_of_another_host", "file://elsewhere/a.quad",
            "The address \u201Cfile://elsewhere/a.quad\u201D does not name a local file." }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewViewController, PreviewKeepsItsMarginsAtAnySize)
{
    PreviewViewController controller;
    request(controller, examples + "warm-neutral-8ink.quad");
    controller.view().setFrame({ 0, 0, 400, 300 });
    controller.view().layout();
    // The margins are 18 at the left and right and 16 above and below: 400 - 2 * 18 = 364 and 300
    // - 2 * 16 = 268.
    EXPECT_EQ(controller.view().children().front()->frame(), platform::Rect(18, 16, 364, 268));
}

} // namespace
