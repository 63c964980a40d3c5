/*
 * Checks the text that document errors show and two traits of the document value: the case name it
 * reports, and its equality. The error cases run as a table through one parameterized test. The
 * document tests build their values in place, so no file is read.
 */
#include "model/QLDocument.h"
#include "model/QLDocumentError.h"

#include <gtest/gtest.h>

namespace {

struct Message {
    const char* name;
    QLDocumentError error;
    const char* expected;
};

class DocumentErrorMessage : public testing::TestWithParam<Message> { };

TEST_P(DocumentErrorMessage, IsTheUserVisibleText)
{
    EXPECT_EQ(GetParam().error.errorDescription(), GetParam().expected);
    // A C string needs STREQ, as EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(GetParam().error.what(), GetParam().expected);
}

// The extension goes in without its dot: "txt" comes out as .txt between curly quotes, written
// here as their UTF-8 bytes. An empty extension gets a sentence of its own.
INSTANTIATE_TEST_SUITE_P(Cases, DocumentErrorMessage,
    testing::Values(
        Message { "unsupported_type", QLDocumentError::unsupportedType("txt"),
            "Unsupported file type \xE2\x80\x9C.txt\xE2\x80\x9D." },
        Message { "unsupported_type_without_extension", QLDocumentError::unsupportedType(""),
            "Unsupported file type: the file name has no extension." },
        Message { "decode_failed_vlp", QLDocumentError::decodeFailed("VLP linearization process"),
            "Could not read the file as a VLP linearization process." },
        Message { "decode_failed_keeps_the_article", QLDocumentError::decodeFailed("V3 KVR profile"),
            "Could not read the file as a V3 KVR profile." },
        Message { "not_text", QLDocumentError::notText(), "The file is not readable as text." },
        Message { "not_a_quad_file", QLDocumentError::notAQuadFile(),
            "The file is not a valid QuadToneRIP .quad curve file." }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QLDocument, NamesItsCase)
{
    const std::vector<std::pair<QLDocument, std::string_view>> cases {
        { { QLDocument::KvrV1 { "a", {} } }, "kvrV1" },
        { { QLDocument::KvrV3 { "b", {}, {} } }, "kvrV3" },
        { { QLDocument::Kvrc { "c", {}, {}, {} } }, "kvrc" },
        { { QLDocument::Quad { "d", {} } }, "quad" },
        { { QLDocument::Vlp { "e", "", {}, "Soft Proof", std::nullopt } }, "vlp" },
        { { QLDocument::Vrx { "f", "", {}, {}, {}, std::nullopt } }, "vrx" },
    };
    for (const auto& [document, caseName] : cases)
        EXPECT_EQ(document.caseName(), caseName);
    // Index 4 is the Vlp entry, so reordering the table breaks this check.
    EXPECT_EQ(cases[4].first.name(), "e");
}

TEST(QLDocument, AbsentAndEmptyCorrectionCurvesDiffer)
{
    const QLDocument absent { QLDocument::Vlp { "x", "", {}, "Soft Proof", std::nullopt } };
    const QLDocument empty { QLDocument::Vlp { "x", "", {}, "Soft Proof", QLCurve {} } };
    // Only the last field differs: no curve at all against a curve that is present but
    // default-made.
    EXPECT_NE(absent, empty);
}

} // namespace
