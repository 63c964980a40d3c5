/*
 * Sends two file URLs with different folders and extensions to one provider and expects the same
 * fixed plain-text greeting for both, handed over through a completion handler.
 */
#include "extension/PreviewProvider.h"

#include <gtest/gtest.h>

#include <future>

namespace {

TEST(PreviewProvider, AnswersEveryRequestWithHelloWorld)
{
    PreviewProvider provider;
    for (const char* url : { "file:///tmp/a.quad", "file:///nowhere/b.vrx" }) {
        // Each round needs a fresh promise, because set_value throws on a second call; get() then
        // blocks until the handler has answered.
        std::promise<std::pair<std::optional<platform::PreviewReply>, std::optional<platform::HostError>>> answered;
        auto answer = answered.get_future();
        provider.providePreviewForFileRequest({ url }, [&](auto reply, auto error) {
            answered.set_value({ std::move(reply), std::move(error) });
        });
        auto [reply, error] = answer.get();
        EXPECT_FALSE(error);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->contentType(), platform::ContentType::plainText);
        EXPECT_EQ(reply->contentSize(), (platform::Size { 800, 800 }));
        EXPECT_FALSE(reply->stringEncoding()); // set only when the data is made
        EXPECT_EQ(reply->data(), "Hello world");
        EXPECT_EQ(reply->stringEncoding(), platform::StringEncoding::utf8);
    }
}

} // namespace
