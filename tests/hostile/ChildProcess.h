#pragma once

// Runs a program as a child process and measures what it took. The child is
// started with posix_spawn, which shares the parent's memory until exec, so
// its peak resident size is its own and not a copy of the test's.

#include <functional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define INKPEEK_UNDER_SANITIZERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define INKPEEK_UNDER_SANITIZERS 1
#endif
#endif

namespace hostile {

// Sanitizer builds run with their own time and memory overheads: tests
// widen time bounds and skip memory bounds there.
#ifdef INKPEEK_UNDER_SANITIZERS
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif


struct ChildResult {
    // The exit status, or -1 when a signal ended the child.
    int exitStatus = -1;
    int signal = 0;
    bool timedOut = false;
    std::string out;
    std::string err;
    // Peak resident set, in MiB; user plus system time, in seconds.
    double peakMiB = 0;
    double cpuSeconds = 0;
    double wallSeconds = 0;
};

struct ChildOptions {
    // The child is killed (SIGKILL) after this long: a hang, not a wait.
    double timeoutSeconds = 30;
    // Called once the child runs, with its process id; for sending signals.
    std::function<void(int pid)> whileRunning;
    // When set, the child runs under this address-space limit (ulimit -v),
    // as a desktop's thumbnailer may.
    int addressSpaceMiB = 0;
};

ChildResult runChild(const std::vector<std::string>& argv, const ChildOptions& options = {});

} // namespace hostile
