#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>

enum class Quiet { no, yes };

// Progress through a number of files, on one line of stderr that is
// redrawn in place (files done of total, rate, time left) and erased at the
// end; shown only when stderr is a terminal and not quiet. Error lines go
// through it, so that they never mix with the bar. Safe from any thread.
class Progress {
public:
    Progress(std::size_t total, Quiet quiet);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void fileDone();
    // Prints "inkpeek: " and `message` on its own line of stderr.
    void reportError(const std::string& message);
    // Erases the bar; also done on destruction.
    void finish();

private:
    using Clock = std::chrono::steady_clock;

    void draw(Clock::time_point now);
    void erase();

    std::mutex m_mutex;
    std::size_t m_total;
    std::size_t m_done = 0;
    bool m_shown;
    bool m_drawn = false;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastDrawn {};
};

// The bar's line for `done` of `total` files after `seconds`, at most
// `width` columns.
std::string progressLine(std::size_t done, std::size_t total, double seconds, int width);
