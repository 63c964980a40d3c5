/*
 * Runs readWholeFile on real files, folders and a named pipe in a scratch folder, and on
 * /proc/self/status, then checks the bytes it returns or the reason and wording of its refusal.
 * The fixture makes the folder before each test and deletes it afterwards. A test puts its input
 * there with write, or builds it by hand, and passes the path on as a FileURL. Most refusal tests
 * go through readError, which turns the thrown error into a value they can inspect.
 */
#include "platform/io/FileReadError.h"
#include "platform/io/HugePageUse.h"
#include "platform/io/readWholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ReadWholeFile : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Tests within one process reuse the name, which works because TearDown removes
        // the folder between them.
        m_folder = fs::temp_directory_path() / ("inkpeek-io-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        // Deleting the entries needs owner rights on the folder itself; add puts these back and
        // leaves the other permission bits alone.
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_folder);
    }

    fs::path write(const std::string& name, const std::string& content)
    {
        const fs::path path = m_folder / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    static platform::FileReadError readError(const fs::path& path)
    {
        try {
            platform::readWholeFile(platform::FileURL::fromPath(path.string()));
        } catch (const platform::FileReadError& error) {
            return error;
        }
        // Reached when the read succeeded. ADD_FAILURE records the failure but does not leave the
        // function, so an error still has to be returned.
        ADD_FAILURE() << "no read error for " << path;
        return { path.string(), platform::FileReadError::Reason::other };
    }

    fs::path m_folder;
};

TEST_F(ReadWholeFile, givesEveryByteAndZeroedSpare)
{
    // The explicit length of 4 keeps the zero byte and what follows it; without it the string
    // would end after "a".
    const std::string content("a\0b\xFF", 4);
    const platform::FileBytes bytes = platform::readWholeFile(platform::FileURL::fromPath(write("x.bin", content)));
    EXPECT_EQ(bytes.view(), content);
    for (std::size_t i = 0; i < platform::FileBytes::kSpareBytes; ++i)
        ASSERT_EQ(bytes.view().data()[bytes.size() + i], '\0');
}

// A large file is read into huge pages, which the read fills in a fraction of
// the time 4 KiB pages take (see adviseHugePages.cpp).
TEST_F(ReadWholeFile, readsALargeFileIntoHugePages)
{
    if (!testing_support::hugePagesOnRequest())
        GTEST_SKIP() << "transparent huge pages are off";
    const std::size_t size = std::size_t { 16 } << 20;
    const platform::FileBytes bytes
        = platform::readWholeFile(platform::FileURL::fromPath(write("large.bin", std::string(size, 'x'))));
    ASSERT_EQ(bytes.size(), size);
    // The advice covers whole pages only: its part of the buffer is a mapping of its own.
    EXPECT_GE(testing_support::memoryUse(bytes.view().data() + size / 2).hugePageBytes, size / 2);
}

TEST_F(ReadWholeFile, readsAnEmptyFile)
{
    EXPECT_EQ(platform::readWholeFile(platform::FileURL::fromPath(write("empty.vlp", ""))).size(), 0u);
}

TEST_F(ReadWholeFile, readsAFileThatReportsNoSize)
{
    // /proc files are regular files of size 0 that still hold text.
    const auto bytes = platform::readWholeFile(platform::FileURL::fromPath("/proc/self/status"));
    EXPECT_NE(bytes.view().find("Name:"), std::string_view::npos);
}

// The limit is checked against the size before a byte is read, and while
// reading a file that reports no size.
TEST_F(ReadWholeFile, refusesAFileLongerThanItsLimit)
{
    // The limit is inclusive: 100 bytes pass with a limit of 100 and are refused with 99.
    const auto url = platform::FileURL::fromPath(write("chart.cgats", std::string(100, 'x')));
    EXPECT_EQ(platform::readWholeFile(url, 100).size(), 100u);
    try {
        platform::readWholeFile(url, 99);
        ADD_FAILURE() << "read past its limit";
    } catch (const platform::FileReadError& error) {
        EXPECT_EQ(error.reason(), platform::FileReadError::Reason::tooLarge);
    }
    // The reported size of 0 is within the limit of 10, so the refusal has to come from counting
    // the bytes as they arrive.
    EXPECT_THROW(platform::readWholeFile(platform::FileURL::fromPath("/proc/self/status"), 10), platform::FileReadError);
}

TEST_F(ReadWholeFile, refusesAMissingFile)
{
    const auto error = readError(m_folder / "notes.txt");
    EXPECT_EQ(error.reason(), platform::FileReadError::Reason::notFound);
    EXPECT_STREQ(error.what(), "The file \u201Cnotes.txt\u201D couldn\u2019t be opened because there is no such file.");
}

TEST_F(ReadWholeFile, refusesAFolder)
{
    fs::create_directory(m_folder / "folder.vlp");
    const auto error = readError(m_folder / "folder.vlp");
    EXPECT_EQ(error.reason(), platform::FileReadError::Reason::isDirectory);
    EXPECT_STREQ(error.what(), "The file \u201Cfolder.vlp\u201D couldn\u2019t be opened because it is a folder.");
}

TEST_F(ReadWholeFile, refusesANamedPipeWithoutWaiting)
{
    // Opening a pipe for reading normally blocks until a writer opens it. Nothing writes to this
    // one, so a blocking open would hang the test rather than fail it.
    const fs::path pipe = m_folder / "pipe.vlp";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto error = readError(pipe);
    EXPECT_EQ(error.reason(), platform::FileReadError::Reason::notRegularFile);
    EXPECT_STREQ(error.what(), "The file \u201Cpipe.vlp\u201D couldn\u2019t be opened because it is not a regular file.");
}

TEST_F(ReadWholeFile, refusesAFileWithoutPermission)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    const fs::path path = write("secret.vlp", "{}");
    fs::permissions(path, fs::perms::none);
    const auto error = readError(path);
    EXPECT_EQ(error.reason(), platform::FileReadError::Reason::permissionDenied);
    EXPECT_STREQ(error.what(),
        "The file \u201Csecret.vlp\u201D couldn\u2019t be opened because you don\u2019t have permission to view it.");
}

TEST_F(ReadWholeFile, refusesAPathThroughAFile)
{
    // Here the path runs through a regular file, which the system reports as "not a directory"
    // rather than "no such file"; both have to come out as notFound.
    write("plain", "x");
    EXPECT_EQ(readError(m_folder / "plain" / "a.vlp").reason(), platform::FileReadError::Reason::notFound);
}

} // namespace
