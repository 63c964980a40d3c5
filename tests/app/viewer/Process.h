#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace viewer_test {

using Environment = std::vector<std::string>;

// A child process, killed and reaped when it goes out of scope.
class Process {
public:
    // Starts `argv` with this process's environment plus `extra`
    // ("NAME=value", replacing a variable of the same name). `keepFd` stays
    // open in the child.
    Process(const std::vector<std::string>& argv, const Environment& extra = {}, int keepFd = -1);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool started() const { return m_pid > 0; }
    // The exit status once it ended by itself within `timeout`; nothing if it
    // is still running then, or was killed by a signal.
    std::optional<int> wait(std::chrono::milliseconds timeout);
    bool running();

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

// Runs `argv` to its end (killed after `timeout`); its exit status and
// standard output.
struct RunResult {
    std::optional<int> status;
    std::string output;
};
RunResult run(const std::vector<std::string>& argv, const Environment& extra = {},
    std::chrono::milliseconds timeout = std::chrono::seconds(10));

} // namespace viewer_test
