#include "AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// The temporary file in flight, for the signal handler: a fixed buffer, since
// a handler may touch nothing else.
char pendingPath[4096];
// A limit on file size (SIGXFSZ) ends the process part-way through the
// write, as an interrupt does.
constexpr int guardedSignals[] = { SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ };
volatile sig_atomic_t hasPendingPath = 0;

extern "C" void removePendingAndReraise(int signalNumber)
{
    if (hasPendingPath)
        unlink(pendingPath);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

void guardSignals()
{
    for (int signalNumber : guardedSignals) {
        struct sigaction action { };
        action.sa_handler = removePendingAndReraise;
        sigemptyset(&action.sa_mask);
        sigaction(signalNumber, &action, nullptr);
    }
}

std::string failure(const std::string& path, const char* what, int error)
{
    return "cannot write \u201C" + path + "\u201D: " + what + ": " + std::strerror(error);
}

std::string directoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::mutex writerMutex;
constexpr std::size_t bufferSize = 1 << 16;

} // namespace

AtomicFileWriter::AtomicFileWriter(std::string path)
    : m_lock(writerMutex)
    , m_path(std::move(path))
    , m_temporary(directoryOf(m_path) + "/." + nameOf(m_path) + ".XXXXXX")
{
    if (m_temporary.size() >= sizeof pendingPath) {
        m_error = failure(m_path, "path too long", ENAMETOOLONG);
        return;
    }
    guardSignals();
    // Block the signals while the name is published, so that the handler
    // never sees half of it.
    sigset_t signals, previous;
    sigemptyset(&signals);
    for (int signalNumber : guardedSignals)
        sigaddset(&signals, signalNumber);
    sigprocmask(SIG_BLOCK, &signals, &previous);
    m_descriptor = mkstemp(m_temporary.data());
    const int createError = errno;
    if (m_descriptor >= 0) {
        std::memcpy(pendingPath, m_temporary.c_str(), m_temporary.size() + 1);
        hasPendingPath = 1;
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (m_descriptor < 0) {
        m_error = failure(m_path, "cannot create a file in its folder", createError);
        return;
    }
    // mkstemp makes the file private; give it the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(m_descriptor, 0666 & ~mask) != 0)
        abandon("cannot set permissions", errno);
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (m_descriptor >= 0)
        abandon("abandoned", 0);
}

void AtomicFileWriter::abandon(const char* what, int error)
{
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_descriptor = -1;
    unlink(m_temporary.c_str());
    hasPendingPath = 0;
    if (m_error.empty())
        m_error = failure(m_path, what, error);
}

bool AtomicFileWriter::write(std::string_view bytes)
{
    if (m_descriptor < 0)
        return false;
    if (m_buffer.size() + bytes.size() < bufferSize) {
        m_buffer.append(bytes);
        return true;
    }
    if (!flush())
        return false;
    if (!writeAll(m_descriptor, bytes)) {
        abandon("write failed", errno);
        return false;
    }
    return true;
}

bool AtomicFileWriter::flush()
{
    if (!writeAll(m_descriptor, m_buffer)) {
        abandon("write failed", errno);
        return false;
    }
    m_buffer.clear();
    return true;
}

bool AtomicFileWriter::commit()
{
    if (m_descriptor < 0 || !flush())
        return false;
    // No fsync: the rename already makes the file appear whole or not at
    // all to every reader, and an image lost to a power cut is made again.
    const int descriptor = std::exchange(m_descriptor, -1);
    if (close(descriptor) != 0) {
        abandon("write failed", errno);
        return false;
    }
    if (rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        abandon("cannot replace it", errno);
        return false;
    }
    hasPendingPath = 0;
    return true;
}

std::string writeFileAtomically(const std::string& path, std::string_view bytes)
{
    AtomicFileWriter writer(path);
    if (writer.write(bytes) && writer.commit())
        return {};
    return writer.error();
}
