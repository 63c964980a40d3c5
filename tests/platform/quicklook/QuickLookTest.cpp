/*
 * Checks the two value carriers of a preview: the error built from an exception and the reply that
 * produces its data on demand. The reply tests watch when the callback runs and what it can
 * change.
 */
#include "platform/quicklook/HostError.h"
#include "platform/quicklook/PreviewReply.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform {
namespace {

TEST(HostError, carriesAnErrorsMessageWithTheGivenDomainAndCode)
{
    // A hex escape runs on while hex digits follow; here x, a space and t end the escapes.
    const std::runtime_error error("The file \xE2\x80\x9Cx.kvr\xE2\x80\x9D couldn\xE2\x80\x99t be opened.");
    const HostError hostError = HostError::fromException(error, "inkpeek.read", 260);
    EXPECT_EQ(hostError.domain, "inkpeek.read");
    EXPECT_EQ(hostError.code, 260);
    EXPECT_EQ(hostError.description, error.what());
}

TEST(PreviewReply, runsItsDataCallbackForItselfWhenAsked)
{
    int runs = 0;
    PreviewReply reply(ContentType::plainText, { 800, 800 }, [&](PreviewReply& self) {
        ++runs;
        self.setStringEncoding(StringEncoding::utf8);
        return std::string("Hello world");
    });
    // Construction must leave the callback alone, so the encoding it sets is still absent here and
    // appears only after data().
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(reply.stringEncoding());
    EXPECT_EQ(reply.contentType(), ContentType::plainText);
    EXPECT_EQ(reply.contentSize(), (Size { 800, 800 }));
    EXPECT_EQ(reply.data(), "Hello world");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(reply.stringEncoding(), StringEncoding::utf8);
}

TEST(PreviewReply, withoutACallbackHasNoData)
{
    // A null callback is valid input and yields an empty string.
    PreviewReply reply(ContentType::plainText, {}, nullptr);
    EXPECT_EQ(reply.data(), "");
}

} // namespace
} // namespace platform
