#include "AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// The file in flight, for the signal handler: a fixed buffer, since a
// handler may touch nothing else. A path to remove (the temporary file, or an
// output that this process created), and a descriptor whose file is to be
// emptied (an output written in place).
char pendingPath[4096];
// A limit on file size (SIGXFSZ) ends the process part-way through the
// write, as an interrupt does.
constexpr int guardedSignals[] = { SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ };
volatile sig_atomic_t hasPendingPath = 0;
volatile sig_atomic_t pendingDescriptor = -1;

// Empties the file behind `descriptor`; when even that fails, nothing more
// can be done.
void empty(int descriptor)
{
    if (ftruncate(descriptor, 0) != 0)
        return;
}

extern "C" void removePendingAndReraise(int signalNumber)
{
    if (pendingDescriptor >= 0)
        empty(pendingDescriptor);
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

// Runs `publish` with the guarded signals blocked, so that the handler never
// sees half of what it is to clean up.
template <typename Publish>
void withSignalsBlocked(Publish publish)
{
    guardSignals();
    sigset_t signals, previous;
    sigemptyset(&signals);
    for (int signalNumber : guardedSignals)
        sigaddset(&signals, signalNumber);
    sigprocmask(SIG_BLOCK, &signals, &previous);
    publish();
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void publishPath(const std::string& path)
{
    std::memcpy(pendingPath, path.c_str(), path.size() + 1);
    hasPendingPath = 1;
}

void clearPending()
{
    hasPendingPath = 0;
    pendingDescriptor = -1;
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
    int createError = 0;
    withSignalsBlocked([&] {
        m_descriptor = mkstemp(m_temporary.data());
        createError = errno;
        if (m_descriptor >= 0)
            publishPath(m_temporary);
    });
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
    clearPending();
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
    clearPending();
    return true;
}

std::string writeFileAtomically(const std::string& path, std::string_view bytes)
{
    AtomicFileWriter writer(path);
    if (writer.write(bytes) && writer.commit())
        return {};
    return writer.error();
}

// A host may create the output file, hold it open and read the thumbnail back
// through its own descriptor once this process has ended (tumbler does), so
// the bytes must go into that very file: a file renamed over the path would
// be a different one, and the host would read its own empty file. A host
// that reads the path afresh (GNOME) sees the same bytes. The image is drawn
// whole in memory before the file is touched, and any failure, an
// interrupting signal included, empties the file again, or removes it when
// this process created it, so that no host takes a part for a thumbnail.
std::string writeFileInPlace(const std::string& path, std::string_view bytes)
{
    if (path.size() >= sizeof pendingPath)
        return failure(path, "path too long", ENAMETOOLONG);

    // The signal handler tracks one file at a time.
    const std::lock_guard lock(writerMutex);
    int descriptor = -1;
    int openError = 0;
    withSignalsBlocked([&] {
        descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            publishPath(path);
        } else if (errno == EEXIST) {
            // Not blocking, in case a pipe waits at that path.
            descriptor = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        }
        openError = errno;
        pendingDescriptor = descriptor;
    });
    if (descriptor < 0)
        return failure(path, "cannot open it", openError);

    const auto abandon = [&](const char* what, int error) {
        empty(descriptor);
        close(descriptor);
        if (hasPendingPath)
            unlink(path.c_str());
        clearPending();
        return failure(path, what, error);
    };

    // Only a plain file can hold an image; a pipe or device at that path
    // is left alone.
    struct stat status { };
    if (fstat(descriptor, &status) != 0)
        return abandon("cannot read its status", errno);
    if (!S_ISREG(status.st_mode)) {
        close(descriptor);
        clearPending();
        return "cannot write \u201C" + path + "\u201D: it is not a plain file";
    }
    if (ftruncate(descriptor, 0) != 0)
        return abandon("cannot empty it", errno);
    if (!writeAll(descriptor, bytes))
        return abandon("write failed", errno);
    // Closing a local file does not fail after a successful write; were it to,
    // the kernel has taken the bytes all the same.
    close(descriptor);
    clearPending();
    return {};
}
