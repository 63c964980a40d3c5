/*
 * Starts a program with its output on two pipes, reads both until they close or the deadline
 * passes, then reaps the child and fills in its status, times and peak memory. One deadline,
 * counted from just before the spawn, covers the callback, the reading and the wait for exit.
 */
#include "ChildProcess.h"

#include <chrono>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hostile {
namespace {

// An end of -1 is closed, so an end closed early is not closed again by the destructor, when its
// number may belong to another file.
struct Pipe {
    int read = -1, write = -1;
    Pipe()
    {
        int ends[2];
        // Close-on-exec leaves the child with only the copies that dup2 puts on stdout and stderr;
        // a leaked write end could hold back end-of-file.
        if (::pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        read = ends[0], write = ends[1];
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    void closeRead()
    {
        if (read >= 0)
            ::close(read), read = -1;
    }
    void closeWrite()
    {
        if (write >= 0)
            ::close(write), write = -1;
    }
};

// Drains both pipes until the child closes them or the time is up.
bool collect(Pipe& out, Pipe& err, ChildResult& result, std::chrono::steady_clock::time_point deadline)
{
    while (out.read >= 0 || err.read >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // poll skips a negative descriptor and sets its revents to 0, so a pipe already closed
        // drops out while the other is still read.
        pollfd fds[2] = { { out.read, POLLIN, 0 }, { err.read, POLLIN, 0 } };
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            // A hang-up counts as readable: read returns what is left and finally 0, which closes
            // this end and lets the loop finish.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t count = ::read(fds[i].fd, buffer, sizeof buffer);
            Pipe& pipe = i == 0 ? out : err;
            if (count <= 0)
                pipe.closeRead();
            else
                (i == 0 ? result.out : result.err).append(buffer, static_cast<size_t>(count));
        }
    }
    return true;
}

} // namespace

ChildResult runChild(const std::vector<std::string>& argv, const ChildOptions& options)
{
    Pipe out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);
    std::vector<std::string> command = argv;
    if (options.addressSpaceMiB > 0) {
        // The shell sets the limit and becomes the program.
        const std::string limit = "ulimit -v " + std::to_string(options.addressSpaceMiB * 1024) + " && exec \"$0\" \"$@\"";
        // $0 is the caller's argv[0] and $@ the rest. exec keeps the process id, so signals and
        // usage still refer to the program. A limit of 256 MiB becomes ulimit -v 262144.
        command.insert(command.begin(), { "/bin/sh", "-c", limit });
    }
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    // While the parent holds a write end, read cannot report end-of-file and collect would run to
    // the deadline.
    out.closeWrite();
    err.closeWrite();

    if (options.whileRunning)
        options.whileRunning(pid);
    ChildResult result;
    const auto deadline = start + std::chrono::duration<double>(options.timeoutSeconds);
    if (!collect(out, err, result, std::chrono::time_point_cast<std::chrono::steady_clock::duration>(deadline))) {
        result.timedOut = true;
        ::kill(pid, SIGKILL);
    }

    // A child that closed its output may still be running: it gets until
    // the deadline as well.
    int status = 0;
    rusage usage {};
    // WNOHANG makes wait4 return 0 while the child runs. After a kill the loop goes on until the
    // child is reaped, and timedOut keeps the signal from being sent twice.
    while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > deadline && !result.timedOut) {
            result.timedOut = true;
            ::kill(pid, SIGKILL);
        }
        ::usleep(2000);
    }
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024; // Linux counts in KiB
    const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return result;
}

} // namespace hostile
