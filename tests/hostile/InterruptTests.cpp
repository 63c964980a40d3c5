// A render that is interrupted leaves no file behind: neither the image nor
// the temporary file it is written to first. A thumbnail, written into the
// output file itself for the host that holds it open, leaves that file empty
// or, if the thumbnailer created it, none.

#include "ChildProcess.h"
#include "HostileFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace hostile {
namespace {

class Folder {
public:
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "inkpeek-interrupt-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~Folder() { fs::remove_all(m_path); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const fs::path& path() const { return m_path; }

    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& entry : fs::directory_iterator(m_path))
            result.push_back(entry.path().filename().string());
        return result;
    }

private:
    fs::path m_path;
};

// Waits until a file whose name starts with `prefix` is created in the
// watched folder; false after `milliseconds` without one.
bool awaitCreation(int watch, const std::string& prefix, int milliseconds)
{
    alignas(inotify_event) char buffer[4096];
    pollfd fd { watch, POLLIN, 0 };
    while (::poll(&fd, 1, milliseconds) > 0) {
        const ssize_t length = ::read(watch, buffer, sizeof buffer);
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            if (event->len > 0 && std::string(event->name).starts_with(prefix))
                return true;
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

// A file whose SVG is hundreds of kilobytes: 64 jagged named curves. Writing
// it leaves time for a signal to land while the temporary file exists.
void writeManyCurves(const fs::path& path)
{
    std::string curve = "[";
    for (int i = 0; i < 256; ++i)
        curve += (i ? "," : "") + std::to_string(i % 2 ? 65535 - i * 7 : i * 13);
    curve += "]";
    std::string names;
    for (int i = 0; i < 64; ++i)
        names += (i ? ",\"C" : "\"C") + std::to_string(i) + "\"";
    writeRepeated(path, "{\"inkList\": [" + names + "], \"quadCurves\": [", curve + ",", 63, curve + "]}");
}

struct InterruptCase {
    const char* name;
    int signal;
};

std::ostream& operator<<(std::ostream& out, const InterruptCase& c) { return out << c.name; }

class InterruptedWrite : public testing::TestWithParam<InterruptCase> { };

// The signal is sent as soon as the temporary file appears. It may still
// land after the rename, when the image is whole; so each attempt checks
// that nothing partial remains, and some attempt must have cut the write.
TEST_P(InterruptedWrite, removesTheTemporaryFile)
{
    const Folder folder;
    const fs::path input = folder.path() / "curves.vrx";
    writeManyCurves(input);
    const fs::path output = folder.path() / "out.svg";

    int cut = 0;
    for (int attempt = 0; attempt < 20 && cut == 0; ++attempt) {
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, folder.path().c_str(), IN_CREATE), 0);
        bool caught = false;
        const ChildResult result = runChild({ INKPEEK_PROGRAM, "render", input.string(), "-o", output.string() },
            { .timeoutSeconds = 120, .whileRunning = [&](int pid) {
                 caught = awaitCreation(watch, ".out.svg.", 100'000);
                 ::kill(pid, GetParam().signal);
             } });
        ::close(watch);
        ASSERT_TRUE(caught) << "no temporary file appeared: " << result.err;

        const std::vector<std::string> names = folder.names();
        if (names == std::vector<std::string> { "curves.vrx" }) {
            EXPECT_EQ(result.signal, GetParam().signal) << "exit status " << result.exitStatus << ": " << result.err;
            ++cut;
            continue;
        }
        // Too late: the image was renamed into place, whole, before the
        // signal (which may still end the process on its way out).
        ASSERT_EQ(names, (std::vector<std::string> { "curves.vrx", "out.svg" }))
            << "signal " << result.signal << ", exit status " << result.exitStatus << ": " << result.err;
        std::ifstream svg(output);
        const std::string content((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(content.ends_with("</svg>\n")) << "a partial image";
        fs::remove(output);
    }
    EXPECT_EQ(cut, 1) << "no attempt was interrupted while writing";
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedWrite,
    testing::Values(InterruptCase { "SIGINT", SIGINT }, InterruptCase { "SIGTERM", SIGTERM },
        InterruptCase { "SIGHUP", SIGHUP }, InterruptCase { "SIGPIPE", SIGPIPE }),
    [](const auto& info) { return std::string(info.param.name); });

// Interrupted before anything is written, a render leaves nothing either.
TEST(InterruptedRender, whileLoadingLeavesNothing)
{
    const Folder folder;
    const fs::path input = folder.path() / "samples.kvr";
    writeRepeated(input, "{\"version\": 3, \"samples\": [", "{\"L\": 50.5, \"a\": -12.25, \"b\": 30},", 999'999,
        "{\"L\": 1, \"a\": 2, \"b\": 3}]}");
    const fs::path output = folder.path() / "out.png";
    const ChildResult result = runChild({ INKPEEK_PROGRAM, "render", input.string(), "-o", output.string() },
        { .timeoutSeconds = 30, .whileRunning = [](int pid) {
             ::usleep(20'000);
             ::kill(pid, SIGTERM);
         } });
    EXPECT_EQ(result.signal, SIGTERM);
    EXPECT_EQ(folder.names(), std::vector<std::string> { "samples.kvr" });
}

} // namespace
} // namespace hostile

namespace hostile {
namespace {

// Under a limit on file size the write stops part-way (SIGXFSZ), and the
// temporary file must go as well.
TEST(InterruptedRender, fileSizeLimitLeavesNothing)
{
    if (!fs::exists("/usr/bin/prlimit"))
        GTEST_SKIP() << "prlimit is not installed";
    const Folder folder;
    const fs::path input = folder.path() / "curves.vrx";
    writeManyCurves(input);
    const fs::path output = folder.path() / "out.svg";
    const ChildResult result = runChild(
        { "/usr/bin/prlimit", "--fsize=16384", "--", INKPEEK_PROGRAM, "render", input.string(), "-o", output.string() });
    EXPECT_NE(result.exitStatus, 0);
    EXPECT_EQ(folder.names(), std::vector<std::string> { "curves.vrx" });
}

} // namespace
} // namespace hostile

namespace hostile {
namespace {

struct ThumbnailCutCase {
    const char* name;
    bool hostCreatesTheFile;
};

std::ostream& operator<<(std::ostream& out, const ThumbnailCutCase& c) { return out << c.name; }

class InterruptedThumbnail : public testing::TestWithParam<ThumbnailCutCase> { };

// A limit on file size cuts the write of a large thumbnail part-way
// (SIGXFSZ); the host must find nothing it could take for an image.
TEST_P(InterruptedThumbnail, fileSizeLimitLeavesNoPartialImage)
{
    if (!fs::exists("/usr/bin/prlimit"))
        GTEST_SKIP() << "prlimit is not installed";
    const Folder folder;
    const fs::path input = folder.path() / "curves.vrx";
    writeManyCurves(input);
    const fs::path output = folder.path() / "thumbnail.png";
    std::ifstream held;
    if (GetParam().hostCreatesTheFile) {
        std::ofstream { output };
        held.open(output, std::ios::binary);
    }
    const ChildResult result = runChild({ "/usr/bin/prlimit", "--fsize=4096", "--", INKPEEK_PROGRAM, "thumbnail", "-s",
        "1024", input.string(), output.string() });
    EXPECT_EQ(result.signal, SIGXFSZ) << "exit status " << result.exitStatus << ": " << result.err;
    if (GetParam().hostCreatesTheFile) {
        EXPECT_EQ(folder.names().size(), 2u);
        const std::string content((std::istreambuf_iterator<char>(held)), std::istreambuf_iterator<char>());
        EXPECT_EQ(content.size(), 0u) << "the host's file holds part of an image";
    } else {
        EXPECT_EQ(folder.names(), std::vector<std::string> { "curves.vrx" });
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, InterruptedThumbnail,
    testing::Values(ThumbnailCutCase { "into_the_hosts_open_file", true },
        ThumbnailCutCase { "into_a_new_file", false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hostile
