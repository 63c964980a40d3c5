// The public JSONTestSuite parsing corpus, read through loadDocument: texts
// that must be refused are refused with the kind's message, accepted objects
// load, and the undecided ones never crash.

#include "loading/loadDocument.h"
#include "model/QLDocumentError.h"
#include "platform/io/FileReadError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// INKPEEK_SOURCE_DIR must be defined as a string literal, since it is joined to the rest of the
// path by literal concatenation.
const fs::path kCorpus = fs::path(INKPEEK_SOURCE_DIR "/../shared/corpus/jsontestsuite/test_parsing");

struct KindMessage {
    const char* extension;
    const char* message;
};

constexpr KindMessage kKinds[] {
    { "vlp", "Could not read the file as a VLP linearization process." },
    { "vrx", "Could not read the file as a VardaneChrome Profile." },
    { "kvrc", "Could not read the file as a KVR ink component." },
    { "kvr", "Could not read the file as a KVR ink profile." },
};

class JSONTestSuite : public testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp here, so the test body does not run and m_folder stays
        // empty, which TearDown relies on.
        if (!fs::is_directory(kCorpus))
            GTEST_SKIP() << "no corpus at " << kCorpus;
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_folder = fs::temp_directory_path() / ("inkpeek-corpus-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        if (!m_folder.empty())
            fs::remove_all(m_folder);
    }

    // The corpus files whose names start with `prefix`, in name order.
    static std::vector<fs::path> files(const std::string& prefix)
    {
        std::vector<fs::path> result;
        for (const auto& entry : fs::directory_iterator(kCorpus)) {
            if (entry.path().filename().string().starts_with(prefix))
                result.push_back(entry.path());
        }
        // directory_iterator gives no fixed order, so the sort makes runs and their failure output
        // repeatable.
        std::sort(result.begin(), result.end());
        return result;
    }

    // The corpus file saved as "<stem>.<extension>".
    platform::FileURL copy(const fs::path& file, const char* extension) const
    {
        // stem() drops the last extension only, so "n_a.b.json" with "vlp" becomes "n_a.b.vlp".
        // Without overwrite_existing, copy_file would throw when the target is already there.
        const fs::path target = m_folder / (file.stem().string() + "." + extension);
        fs::copy_file(file, target, fs::copy_options::overwrite_existing);
        return platform::FileURL::fromPath(target.string());
    }

    static bool startsWithObject(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // These four characters are JSON's whitespace. An empty or blank file gives npos and
        // counts as no object.
        const auto first = text.find_first_not_of(" \t\r\n");
        return first != std::string::npos && text[first] == '{';
    }

    fs::path m_folder;
};

TEST_F(JSONTestSuite, refusesEveryMalformedText)
{
    const auto malformed = files("n_");
    ASSERT_FALSE(malformed.empty());
    for (const fs::path& file : malformed) {
        for (const KindMessage& kind : kKinds) {
            SCOPED_TRACE(file.filename().string() + " as ." + kind.extension);
            try {
                loadDocument(copy(file, kind.extension));
                // ADD_FAILURE does not stop the test, so the remaining files and kinds are still
                // tried. An exception of another type is not caught and fails the test.
                ADD_FAILURE() << "loaded";
            } catch (const QLDocumentError& error) {
                EXPECT_EQ(error.errorDescription(), kind.message);
            }
        }
    }
}

TEST_F(JSONTestSuite, loadsEveryWellFormedObject)
{
    int objects = 0;
    for (const fs::path& file : files("y_")) {
        if (!startsWithObject(file))
            continue;
        ++objects;
        // kvr is left out because a profile without a version needs KVRInkComponents, which a
        // general corpus object does not have.
        for (const char* extension : { "vlp", "vrx" }) {
            SCOPED_TRACE(file.filename().string() + " as ." + extension);
            EXPECT_NO_THROW(loadDocument(copy(file, extension)));
        }
    }
    // Without this check the test would pass with nothing loaded if no file qualified.
    EXPECT_GT(objects, 0);
}

TEST_F(JSONTestSuite, decidesTheUndecidedWithoutCrashing)
{
    for (const fs::path& file : files("i_")) {
        for (const KindMessage& kind : kKinds) {
            SCOPED_TRACE(file.filename().string() + " as ." + kind.extension);
            // Loading and refusing both pass, but a refusal must carry the kind's own message.
            try {
                loadDocument(copy(file, kind.extension));
            } catch (const QLDocumentError& error) {
                EXPECT_EQ(error.errorDescription(), kind.message);
            }
        }
    }
}

} // namespace
