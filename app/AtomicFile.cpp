#include "AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

std::string writeFileAtomically(const std::string& path, std::string_view bytes)
{
    std::string temporary = directoryOf(path) + "/." + nameOf(path) + ".XXXXXX";
    if (temporary.size() >= sizeof pendingPath)
        return failure(path, "path too long", ENAMETOOLONG);

    int descriptor = -1;
    int createError = 0;
    withSignalsBlocked([&] {
        descriptor = mkstemp(temporary.data());
        createError = errno;
        if (descriptor >= 0)
            publishPath(temporary);
    });
    if (descriptor < 0)
        return failure(path, "cannot create a file in its folder", createError);

    const auto abandon = [&](const char* what) {
        const int error = errno;
        close(descriptor);
        unlink(temporary.c_str());
        clearPending();
        return failure(path, what, error);
    };

    // mkstemp makes the file private; give it the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(descriptor, 0666 & ~mask) != 0)
        return abandon("cannot set permissions");
    // No fsync: the rename already makes the file appear whole or not at
    // all to every reader, and an image lost to a power cut is made again.
    if (!writeAll(descriptor, bytes))
        return abandon("write failed");
    if (close(descriptor) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        clearPending();
        return failure(path, "write failed", error);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        clearPending();
        return failure(path, "cannot replace it", error);
    }
    clearPending();
    return {};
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
