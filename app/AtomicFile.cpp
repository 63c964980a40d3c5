#include "AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

std::string writeFileAtomically(const std::string& path, std::string_view bytes)
{
    std::string temporary = directoryOf(path) + "/." + nameOf(path) + ".XXXXXX";
    if (temporary.size() >= sizeof pendingPath)
        return failure(path, "path too long", ENAMETOOLONG);

    guardSignals();
    // Block the signals while the name is published, so that the handler
    // never sees half of it.
    sigset_t signals, previous;
    sigemptyset(&signals);
    for (int signalNumber : guardedSignals)
        sigaddset(&signals, signalNumber);
    sigprocmask(SIG_BLOCK, &signals, &previous);
    const int descriptor = mkstemp(temporary.data());
    const int createError = errno;
    if (descriptor >= 0) {
        std::memcpy(pendingPath, temporary.c_str(), temporary.size() + 1);
        hasPendingPath = 1;
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (descriptor < 0)
        return failure(path, "cannot create a file in its folder", createError);

    const auto abandon = [&](const char* what) {
        const int error = errno;
        close(descriptor);
        unlink(temporary.c_str());
        hasPendingPath = 0;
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
        hasPendingPath = 0;
        return failure(path, "write failed", error);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        hasPendingPath = 0;
        return failure(path, "cannot replace it", error);
    }
    hasPendingPath = 0;
    return {};
}
