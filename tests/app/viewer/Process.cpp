/*
 * Starts and reaps the child processes the viewer tests need. Process keeps a child running beside
 * the test and ends it with its own lifetime, while run waits for a command and collects its
 * standard output. Both go through spawn, which merges the environment and calls posix_spawnp.
 * Waiting polls waitpid without blocking, so a child that hangs can't hold the test beyond its
 * timeout.
 */
#include "Process.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace viewer_test {

namespace {

std::vector<std::string> mergedEnvironment(const Environment& extra)
{
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        // The name keeps its "=", so an extra "DISPLAY=:5" replaces "DISPLAY=:0" but leaves a
        // variable such as "DISPLAY_NAME=x" alone.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        bool replaced = false;
        for (const auto& e : extra)
            replaced = replaced || e.compare(0, name.size(), name) == 0;
        if (!replaced)
            merged.push_back(variable);
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

// The array a spawn call expects, closed by a null pointer. It points into `strings`, which must
// stay alive and unchanged while the array is in use.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (auto& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

pid_t spawn(const std::vector<std::string>& argv, const Environment& extra, int keepFd, int stdoutFd)
{
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = mergedEnvironment(extra);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 is not close-on-exec, so the child keeps its standard output although
    // run opens the pipe with O_CLOEXEC.
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    (void)keepFd; // inherited: opened without close-on-exec
    pid_t pid = -1;
    if (posix_spawnp(&pid, arguments[0].c_str(), &actions, nullptr, pointers(arguments).data(),
            pointers(environment).data())
        != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

Process::Process(const std::vector<std::string>& argv, const Environment& extra, int keepFd)
    : m_pid(spawn(argv, extra, keepFd, -1))
{
}

Process::~Process()
{
    // Once a status is stored the child has been reaped and its pid may belong to another process,
    // so it must not be signalled again.
    if (m_pid > 0 && !m_status) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

std::optional<int> Process::wait(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_pid > 0 && !m_status) {
        int status = 0;
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            // Storing the status also stops later calls from waiting for a reaped pid. An end by
            // signal is stored as 128 plus its number, so SIGKILL gives 137.
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        // Checked after waitpid, so even a timeout of zero asks once, which running relies on.
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_status;
}

bool Process::running() { return m_pid > 0 && !wait(std::chrono::milliseconds(0)); }

RunResult run(const std::vector<std::string>& argv, const Environment& extra, std::chrono::milliseconds timeout)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return {};
    const pid_t pid = spawn(argv, extra, -1, out[1]);
    // The parent has to drop its writing end, or read would never see the end of the output after
    // the child exits.
    close(out[1]);
    RunResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd fd { out[0], POLLIN, 0 };
        // The time left is worked out anew on each round, so a child that keeps writing can't
        // extend the timeout.
        if (pid <= 0 || left.count() <= 0 || poll(&fd, 1, int(left.count())) <= 0)
            break;
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        // Zero means that every writing end is closed.
        if (n <= 0)
            break;
        result.output.append(buffer, std::size_t(n));
    }
    close(out[0]);
    if (pid > 0) {
        int status = 0;
        pid_t done = 0;
        // Give it what is left of the time to end after closing its output.
        while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Still running at the deadline. After the kill it is reaped but `status` stays empty, so
        // a caller that expects an exit code sees the timeout as a failure.
        if (done == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        } else if (done == pid && WIFEXITED(status)) {
            result.status = WEXITSTATUS(status);
        }
    }
    return result;
}

} // namespace viewer_test
